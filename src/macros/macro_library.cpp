// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/macro_library.h"

#include <cstring>
#include <span>

#include "macros/slot_encoding.h"
#include "platform/atomic_file.h"
#include "platform/file_read.h"

namespace quelvard {

// file_ is zeroed, so until a load the library holds no macros.
MacroLibrary::MacroLibrary(std::filesystem::path configDir)
    : WorkingSlot(NewMacroRecord()), configDir_(std::move(configDir)) {
    std::memset(&file_, 0, sizeof file_);
}

std::uint16_t MacroLibrary::LibraryChecksumOf(const TMacroFile& file) {
    // Covers every byte before the checksum field, including records at or beyond MacroCount.
    return ByteSum16(&file, offsetof(TMacroFile, LibraryChecksum));
}

// Works on a local candidate so that out is left untouched when any check fails.
bool MacroLibrary::ParseLibraryFile(const std::string& bytes, TMacroFile& out) {
    if (bytes.size() != sizeof(TMacroFile)) return false;
    TMacroFile candidate;
    std::memcpy(&candidate, bytes.data(), sizeof candidate);
    // A count above 100 would let the loops over MacroCount run past the Macros array.
    if (candidate.MacroCount > kMaxMacros) return false;
    if (LibraryChecksumOf(candidate) != candidate.LibraryChecksum) return false;
    std::memcpy(&out, &candidate, sizeof candidate);
    return true;
}

SaveResult MacroLibrary::LoadMacroLibrary(bool fillList) {
    RemoveStaleTemporaryFiles(configDir_, {FileName().filename().string()}, false);
    // One byte more than the image tells an overlong file.
    const FileRead read = ReadRegularFile(FileName(), sizeof(TMacroFile) + 1);
    // A failed read is given an empty image, which fails the size check. Any bad image leaves the
    // library empty, and that empty file is written back at once.
    if (!LoadImage(read.Ok() ? read.Bytes : std::string(), fillList)) return SaveMacroLibrary();
    return {};
}

bool MacroLibrary::LoadImage(const std::string& bytes, bool fillList) {
    const bool good = ParseLibraryFile(bytes, file_);
    // A bad image also clears the count to 0, so no partly read records are used.
    if (!good) std::memset(&file_, 0, sizeof file_);
    if (fillList) {
        items_.clear();
        for (int i = 0; i < file_.MacroCount; ++i) {
            // This clears the bytes in file_ itself, so a later save writes them cleared as well.
            std::memset(&file_.Macros[i].DialogBytes[30], 0, 2);  // the 16th code unit
            items_.push_back(MacroNameOf(file_.Macros[i]));
        }
        // The observer receives only the new list here. No MacroSelectionChanged is sent for this
        // reset.
        selection_ = -1;
        if (observer_) observer_->MacroListReset(items_);
    }
    return good;
}

SaveResult MacroLibrary::SaveMacroLibrary() {
    SaveResult result;
    // The checksum is refreshed before writing, so the saved image always passes
    // ParseLibraryFile's checksum test.
    file_.LibraryChecksum = LibraryChecksumOf(file_);
    // MakeFolder reports failure as a non-empty text, and the write is then not attempted.
    if (const std::string noFolder = MakeFolder(configDir_); !noFolder.empty()) {
        result.Add(FileName(), noFolder);
        return result;
    }
    try {
        // The packed struct's bytes are written as they lie in memory, so the file layout is
        // exactly TMacroFile.
        ReplaceFileContents(FileName(), std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(&file_), sizeof file_));
    } catch (const FileWriteError& e) {
        result.Add(e);
    }
    return result;
}

int MacroLibrary::AddMacro() {
    // The limit is checked against the list, not MacroCount.
    if (items_.size() >= kMaxMacros) return -1;
    const int index = static_cast<int>(items_.size());
    items_.emplace_back();
    if (observer_) observer_->MacroItemAdded(index, u"");
    // The new record goes through WorkingSlot, so whatever the dialog was editing is replaced by a
    // fresh record.
    WorkingSlot = NewMacroRecord();
    if (observer_) observer_->MacroNameShown(MacroNameOf(WorkingSlot));
    ++file_.MacroCount;
    if (!StoreMacro(index)) {
        // The list and the count disagreed (the list was not filled from the file):
        // undo both so the list never shows a macro that does not exist.
        --file_.MacroCount;
        items_.pop_back();
        if (observer_) observer_->MacroItemDeleted(index);
        return -1;
    }
    return index;
}

// Copies WorkingSlot into record index. The list row is updated only when the list has that row,
// but the record is written regardless.
bool MacroLibrary::StoreMacro(int index) {
    if (index < 0 || index >= file_.MacroCount) return false;
    const std::u16string name = MacroNameOf(WorkingSlot);
    if (index < static_cast<int>(items_.size())) {
        items_[static_cast<std::size_t>(index)] = name;
        if (observer_) observer_->MacroItemChanged(index, name);
    }
    file_.Macros[index] = WorkingSlot;
    return true;
}

bool MacroLibrary::RenameMacro(int index, const std::u16string& text) {
    if (index < 0 || index >= file_.MacroCount || text.empty()) return false;
    // The whole working record, not just its name, then replaces record index.
    SetMacroName(WorkingSlot, text);
    return StoreMacro(index);
}

int MacroLibrary::FindMacroByName(const std::u16string& text) const {
    for (int i = 0; i < file_.MacroCount; ++i) {
        // The first matching record wins. The search covers the file's records, not the shown
        // list.
        if (MacroNameOf(file_.Macros[i]) == text) return i;
    }
    return -1;
}

void MacroLibrary::DeleteMacro(int index) {
    if (index < 0 || index >= file_.MacroCount || index >= static_cast<int>(items_.size())) return;
    const int remembered = selection_;
    items_.erase(items_.begin() + index);
    if (observer_) observer_->MacroItemDeleted(index);
    // Later records shift down one place. The old last record stays in the array beyond the new
    // count, where it is ignored.
    for (int i = index; i + 1 < file_.MacroCount; ++i) file_.Macros[i] = file_.Macros[i + 1];
    --file_.MacroCount;
    const int count = static_cast<int>(items_.size());
    int next;
    if (count == 0) {
        next = -1;
    } else if (remembered >= count) {
        next = count - 1;
    } else {
        next = remembered;
    }
    SelectMacro(next);
}

void MacroLibrary::SelectMacro(int index) {
    // Any index outside the list, including -1, clears the selection.
    selection_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
    if (observer_) observer_->MacroSelectionChanged(selection_);
    if (selection_ >= 0 && selection_ < file_.MacroCount) {
        // The three repeat modes of the working record carry over into the newly selected macro.
        // Only the rest of the record is loaded from the file.
        const std::uint8_t modes[3] = {WorkingSlot.RepeatMode1, WorkingSlot.RepeatMode2,
                                       WorkingSlot.RepeatMode3};
        WorkingSlot = file_.Macros[selection_];
        WorkingSlot.RepeatMode1 = modes[0];
        WorkingSlot.RepeatMode2 = modes[1];
        WorkingSlot.RepeatMode3 = modes[2];
    } else {
        // With no selection, the dialog works on a fresh record.
        WorkingSlot = NewMacroRecord();
    }
}

}  // namespace quelvard
