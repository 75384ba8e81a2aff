// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The macro library: up to 100 named macro records in config/macro.ted, and the working
// record of the assignment dialog that the operations read and write. The library keeps
// its own ordered list of the names shown and the selection; a window mirrors them
// through MacroListObserver.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/save_result.h"
#include "profiles/profile_record.h"

namespace quelvard {

inline constexpr int kMaxMacros = 100;

#pragma pack(push, 1)
// The file image: count, 100 records (those from MacroCount on are ignored), checksum.
struct TMacroFile {
    std::uint16_t MacroCount;
    TButtonSlot Macros[kMaxMacros];
    std::uint16_t LibraryChecksum;
};
#pragma pack(pop)
static_assert(sizeof(TMacroFile) == 8804);
static_assert(offsetof(TMacroFile, LibraryChecksum) == 8802);

class MacroListObserver {
public:
    virtual ~MacroListObserver() = default;
    virtual void MacroListReset(const std::vector<std::u16string>& names) = 0;
    virtual void MacroItemAdded(int index, const std::u16string& name) = 0;
    virtual void MacroItemChanged(int index, const std::u16string& name) = 0;
    virtual void MacroItemDeleted(int index) = 0;
    virtual void MacroSelectionChanged(int index) = 0;
    // The macro-name edit box shows a new record's name.
    virtual void MacroNameShown(const std::u16string& name) = 0;
};

class MacroLibrary {
public:
    // configDir is the application's config/ folder; the file is configDir/macro.ted.
    explicit MacroLibrary(std::filesystem::path configDir);

    void SetObserver(MacroListObserver* observer) { observer_ = observer; }
    std::filesystem::path FileName() const { return configDir_ / "macro.ted"; }

    // Reads the file; a missing or damaged one (or anything that is not a regular file)
    // empties the library and is rewritten at once; a failed rewrite is returned. With
    // fillList the list of names is rebuilt. Leftover temporary files of interrupted
    // writes of the file are removed first.
    SaveResult LoadMacroLibrary(bool fillList);
    // Takes a file's bytes as LoadMacroLibrary does, without touching the file: a bad
    // image empties the library. Returns whether the image was good.
    bool LoadImage(const std::string& bytes, bool fillList);
    // Writes the file atomically; what failed is returned, the old file then stays whole.
    SaveResult SaveMacroLibrary();

    int AddMacro();  // index of the new, empty-named macro, or -1
    void DeleteMacro(int index);
    bool RenameMacro(int index, const std::u16string& text);
    bool StoreMacro(int index);  // the working record into record index
    int FindMacroByName(const std::u16string& text) const;
    void SelectMacro(int index);

    int MacroCount() const { return file_.MacroCount; }
    const TButtonSlot& Macro(int index) const { return file_.Macros[index]; }
    const std::vector<std::u16string>& ListItems() const { return items_; }
    int Selection() const { return selection_; }
    const TMacroFile& FileImage() const { return file_; }

    // The record the assignment dialog works on.
    TButtonSlot WorkingSlot;

    // Whether bytes are a good library file; on success the image is copied into out.
    static bool ParseLibraryFile(const std::string& bytes, TMacroFile& out);
    static std::uint16_t LibraryChecksumOf(const TMacroFile& file);

private:
    std::filesystem::path configDir_;
    TMacroFile file_{};
    std::vector<std::u16string> items_;
    int selection_ = -1;
    MacroListObserver* observer_ = nullptr;
};

}  // namespace quelvard
