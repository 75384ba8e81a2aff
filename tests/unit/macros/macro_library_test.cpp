// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/macro_library.h"

#include <sys/stat.h>

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "macros/slot_encoding.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Records what a list box mirroring the library would be told.
struct ListMirror : MacroListObserver {
    // The names in list order, changed only through the observer calls below.
    std::vector<std::u16string> items;
    int selection = -1;
    // Starts as "?" so that a test can tell an empty name was really shown.
    std::u16string shownName = u"?";
    void MacroListReset(const std::vector<std::u16string>& names) override { items = names; }
    // Inserts and erases at the given index the way a list box would, so the index must be within
    // the vector.
    void MacroItemAdded(int index, const std::u16string& name) override { items.insert(items.begin() + index, name); }
    void MacroItemChanged(int index, const std::u16string& name) override { items[static_cast<std::size_t>(index)] = name; }
    void MacroItemDeleted(int index) override { items.erase(items.begin() + index); }
    void MacroSelectionChanged(int index) override { selection = index; }
    void MacroNameShown(const std::u16string& name) override { shownName = name; }
};

// Compares raw bytes with a fresh record, so any changed byte makes the slot count as not new,
// padding included.
bool IsNewMacro(const TButtonSlot& slot) {
    const TButtonSlot fresh = NewMacroRecord();
    return std::memcmp(&slot, &fresh, sizeof fresh) == 0;
}

// The expected file for an empty library is 8804 zero bytes. The last two bytes hold
// kChecksumStart, low byte first.
std::string EmptyLibraryImage() {
    std::string image(8804, '\0');
    image[8802] = static_cast<char>(kChecksumStart & 0xFF);
    image[8803] = static_cast<char>(kChecksumStart >> 8);
    return image;
}

class MacroLibraryTest : public ::testing::Test {
protected:
    // The observer is set before any load, so the mirror receives every notification the library
    // sends.
    MacroLibraryTest() : library(dir / "config") { library.SetObserver(&mirror); }
    std::filesystem::path File() const { return dir / "config" / "macro.ted"; }
    // A library file holding the given names.
    std::string LibraryWith(const std::vector<std::u16string>& names) {
        TMacroFile file;
        // Zeroing first makes unused records and padding zero, so the built file is the same each
        // time.
        std::memset(&file, 0, sizeof file);
        file.MacroCount = static_cast<std::uint16_t>(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            file.Macros[i] = NewMacroRecord();
            SetMacroName(file.Macros[i], names[i]);
            // Repeat counts 10, 11, 12 and so on tell the records apart after selecting or
            // deleting; record "b" always has 11.
            file.Macros[i].RepeatCount = static_cast<std::uint8_t>(10 + i);
        }
        // The checksum is computed last, after every field it covers has been set.
        file.LibraryChecksum = MacroLibrary::LibraryChecksumOf(file);
        return std::string(reinterpret_cast<const char*>(&file), sizeof file);
    }
    void Install(const std::string& bytes) {
        // The config folder may not exist yet in a fresh temporary directory.
        std::filesystem::create_directories(dir / "config");
        WriteFile(File(), bytes);
    }
    TempDir dir;
    ListMirror mirror;
    MacroLibrary library;
};

// A missing file loads as an empty library and is written out as the empty image.
TEST_F(MacroLibraryTest, MissingFileGivesAnEmptyLibraryAndFile) {
    ASSERT_TRUE(library.LoadMacroLibrary(true).Ok());
    EXPECT_EQ(library.MacroCount(), 0);
    EXPECT_EQ(ReadFile(File()), EmptyLibraryImage());
    EXPECT_TRUE(mirror.items.empty());
}

TEST_F(MacroLibraryTest, DamagedFilesAreReplacedByTheEmptyLibrary) {
    // Four damaged images: one byte too many, one byte too few, the first byte set to 101, and the
    // stored checksum off by one. Each one loads without error as zero macros, and the file is
    // rewritten.
    const std::string good = LibraryWith({u"a", u"b"});
    std::string overFull = good;
    overFull[0] = 101;
    std::string offByOne = good;
    offByOne[8802] = static_cast<char>(offByOne[8802] + 1);
    for (const std::string& bytes : {good + "x", good.substr(0, 8803), overFull, offByOne}) {
        Install(bytes);
        ASSERT_TRUE(library.LoadMacroLibrary(true).Ok());
        EXPECT_EQ(library.MacroCount(), 0);
        EXPECT_EQ(ReadFile(File()), EmptyLibraryImage());
    }
}

// Each case makes macro.ted unusable in a different way. The load must report exactly one failure
// naming that file and the given reason, leave the library empty, and make a later save fail too.
TEST_F(MacroLibraryTest, FailedWritesAreReturnedNotSwallowed) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& dir)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"fifo",
         [](const auto& d) {
             std::filesystem::create_directory(d / "config");
             ASSERT_EQ(::mkfifo((d / "config" / "macro.ted").c_str(), 0644), 0);
         },
         "it is a FIFO, not a file"},
        {"read-only damaged file",
         [](const auto& d) {
             std::filesystem::create_directory(d / "config");
             WriteFile(d / "config" / "macro.ted", "junk");
             ::chmod((d / "config" / "macro.ted").c_str(), 0444);
         },
         "the file is read-only"},
        {"config is a file", [](const auto& d) { WriteFile(d / "config", "x"); },
         "%/config is not a folder"},
    };
    for (const Case& c : cases) {
        // Each case gets its own temporary directory, so what one case creates cannot affect the
        // next.
        TempDir fresh;
        c.make(fresh.path());
        MacroLibrary lib(fresh / "config");
        const SaveResult loaded = lib.LoadMacroLibrary(true);  // returns: a FIFO is not waited on
        ASSERT_EQ(loaded.Failed.size(), 1u) << c.name;
        EXPECT_EQ(loaded.Failed[0].File, fresh / "config" / "macro.ted");
        std::string reason = c.reason;
        // The '%' in an expected reason is replaced by the temporary directory's path, as in
        // "<dir>/config is not a folder".
        if (auto at = reason.find('%'); at != std::string::npos) reason.replace(at, 1, fresh.path().string());
        EXPECT_EQ(loaded.Failed[0].Reason, reason);
        EXPECT_EQ(lib.MacroCount(), 0);
        EXPECT_FALSE(lib.SaveMacroLibrary().Ok()) << c.name;
    }
}

// Only records below MacroCount are listed. Record 5 lies past a count of 2, so "stale" is neither
// listed nor found. The 16-unit name without a terminator is listed cut to 15 units.
TEST_F(MacroLibraryTest, ListsOnlyRecordsBelowTheCountWithNamesCutAtFifteen) {
    std::string bytes = LibraryWith({u"first", u"second"});
    TMacroFile file;
    std::memcpy(&file, bytes.data(), sizeof file);
    SetMacroName(file.Macros[5], u"stale");
    WriteUtf16Field(file.Macros[1].MacroName, 16, u"xxxxxxxxxxxxxxxx");  // no terminator in the file
    file.LibraryChecksum = MacroLibrary::LibraryChecksumOf(file);
    Install(std::string(reinterpret_cast<const char*>(&file), sizeof file));
    ASSERT_TRUE(library.LoadMacroLibrary(true).Ok());
    EXPECT_EQ(library.ListItems(), (std::vector<std::u16string>{u"first", u"xxxxxxxxxxxxxxx"}));
    EXPECT_EQ(mirror.items, library.ListItems());
    EXPECT_EQ(library.FindMacroByName(u"stale"), -1);
}

// Matching is exact and case-sensitive: a name differing only in case, or an empty name, gives -1.
TEST_F(MacroLibraryTest, FindIsExactAndCaseSensitive) {
    Install(LibraryWith({u"Macro", u"macro"}));
    ASSERT_TRUE(library.LoadMacroLibrary(true).Ok());
    EXPECT_EQ(library.FindMacroByName(u"Macro"), 0);
    EXPECT_EQ(library.FindMacroByName(u"macro"), 1);
    EXPECT_EQ(library.FindMacroByName(u"MACRO"), -1);
    EXPECT_EQ(library.FindMacroByName(u""), -1);
}

// A new macro gets index 0 and shows an empty name. Renaming cuts the name to 15 units, and an
// empty name or an index past the count is refused.
TEST_F(MacroLibraryTest, AddRenameSaveAndReadBack) {
    ASSERT_TRUE(library.LoadMacroLibrary(true).Ok());
    EXPECT_EQ(library.AddMacro(), 0);
    EXPECT_EQ(mirror.shownName, u"");
    AddEvent(library.WorkingSlot.Function, 4, true);
    EXPECT_TRUE(library.RenameMacro(0, u"A very long macro name"));
    EXPECT_FALSE(library.RenameMacro(0, u""));
    EXPECT_FALSE(library.RenameMacro(1, u"nope"));
    EXPECT_EQ(mirror.items, (std::vector<std::u16string>{u"A very long mac"}));
    ASSERT_TRUE(library.SaveMacroLibrary().Ok());

    // A second library reading the same folder sees the saved name, the one event added to the
    // working slot, and a file of 8804 bytes.
    MacroLibrary again(dir / "config");
    ASSERT_TRUE(again.LoadMacroLibrary(true).Ok());
    ASSERT_EQ(again.MacroCount(), 1);
    EXPECT_EQ(MacroNameOf(again.Macro(0)), u"A very long mac");
    EXPECT_EQ(again.Macro(0).Function.EventCount, 1);
    EXPECT_EQ(ReadFile(File()).size(), 8804u);
}

// Adds 1 to 100 return indexes 0 to 99. The next add returns -1 and changes neither the count nor
// the list.
TEST_F(MacroLibraryTest, AddFailsAtOneHundred) {
    ASSERT_TRUE(library.LoadMacroLibrary(true).Ok());
    for (int i = 0; i < kMaxMacros; ++i) ASSERT_EQ(library.AddMacro(), i);
    EXPECT_EQ(library.AddMacro(), -1);
    EXPECT_EQ(library.MacroCount(), 100);
    EXPECT_EQ(mirror.items.size(), 100u);
}

// Selecting copies the record's name and repeat count into WorkingSlot but keeps the working
// RepeatMode1 and RepeatMode3. An index past the count clears the selection and resets WorkingSlot
// to a new macro.
TEST_F(MacroLibraryTest, SelectKeepsTheWorkingRepeatModes) {
    Install(LibraryWith({u"a", u"b"}));
    ASSERT_TRUE(library.LoadMacroLibrary(true).Ok());
    library.WorkingSlot.RepeatMode1 = 0;
    library.WorkingSlot.RepeatMode3 = 1;
    library.SelectMacro(1);
    EXPECT_EQ(mirror.selection, 1);
    EXPECT_EQ(MacroNameOf(library.WorkingSlot), u"b");
    EXPECT_EQ(library.WorkingSlot.RepeatCount, 11);
    EXPECT_EQ(library.WorkingSlot.RepeatMode1, 0);
    EXPECT_EQ(library.WorkingSlot.RepeatMode3, 1);
    library.SelectMacro(7);
    EXPECT_EQ(library.Selection(), -1);
    EXPECT_TRUE(IsNewMacro(library.WorkingSlot));
}

TEST_F(MacroLibraryTest, DeletingMovesRecordsAndFixesTheSelection) {
    Install(LibraryWith({u"a", u"b", u"c"}));
    ASSERT_TRUE(library.LoadMacroLibrary(true).Ok());
    library.SelectMacro(2);
    library.DeleteMacro(2);  // the selected last one: the new last is selected
    EXPECT_EQ(library.ListItems(), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(library.Selection(), 1);
    EXPECT_EQ(MacroNameOf(library.WorkingSlot), u"b");

    library.SelectMacro(1);
    library.DeleteMacro(0);  // records move down; the selection index stays
    // Record "b" moves down to index 0 with its repeat count of 11, and the selection follows it
    // to 0.
    EXPECT_EQ(library.MacroCount(), 1);
    EXPECT_EQ(MacroNameOf(library.Macro(0)), u"b");
    EXPECT_EQ(library.Macro(0).RepeatCount, 11);
    EXPECT_EQ(library.Selection(), 0);

    library.DeleteMacro(0);  // the only one: no selection, a new-macro working record
    EXPECT_EQ(library.Selection(), -1);
    EXPECT_TRUE(mirror.items.empty());
    EXPECT_TRUE(IsNewMacro(library.WorkingSlot));
    library.DeleteMacro(0);  // nothing left: nothing happens
    EXPECT_EQ(library.MacroCount(), 0);
}

// StoreMacro refuses -1 and indexes at or past the count. Storing into 0 writes the working slot
// there and renames its list row.
TEST_F(MacroLibraryTest, StoreRefusesIndexesOutsideTheLibrary) {
    Install(LibraryWith({u"a"}));
    ASSERT_TRUE(library.LoadMacroLibrary(true).Ok());
    EXPECT_FALSE(library.StoreMacro(-1));
    EXPECT_FALSE(library.StoreMacro(1));
    SetMacroName(library.WorkingSlot, u"z");
    EXPECT_TRUE(library.StoreMacro(0));
    EXPECT_EQ(mirror.items, (std::vector<std::u16string>{u"z"}));
}

}  // namespace
}  // namespace quelvard
