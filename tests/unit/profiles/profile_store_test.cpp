// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/profile_store.h"

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Raw bytes of a profile as a string, for comparing with a file's contents byte for byte.
std::string Image(const TProfile& p) { return std::string(reinterpret_cast<const char*>(&p), sizeof p); }

class ProfileFiles : public ::testing::Test {
protected:
    // Members are built in declaration order: dir exists before paths is rooted in it, and paths
    // exists before store uses it.
    ProfileFiles() : paths(AppPaths::Portable(dir.path())), store(paths) {}
    std::string FileOf(int i) { return ReadFile(store.ProfileFileName(i)); }
    // A factory profile with three fields edited and its checksum recomputed. It is a valid record
    // that differs from the factory one, so a load that keeps it can be told apart from a reset.
    TProfile Edited(int i) {
        TProfile p = FactoryProfile(i);
        p.ReportRate = 8;
        p.DpiStage = 5;
        p.Buttons[7].Function.KeyCode = 1;
        p.Checksum = ProfileChecksum(p);
        return p;
    }
    TempDir dir;
    AppPaths paths;
    ProfileStore store;
};

// With no config folder, loading every profile writes all five factory files. An index of 5 yields
// only the config folder as the file name.
TEST_F(ProfileFiles, FirstStartWritesFiveFactoryFiles) {
    ASSERT_TRUE(store.LoadProfiles(-1).Ok());
    EXPECT_EQ(store.ProfileFileName(0), dir / "config" / "Default1.pro");
    for (int i = 0; i < kProfileCount; ++i) EXPECT_EQ(FileOf(i), Image(FactoryProfile(i))) << i;
    EXPECT_EQ(store.ProfileFileName(5), dir / "config");
}

// Each damaged variant of profile 0 is reset to factory bytes in memory and rewritten on load. The
// variants are one byte extra, one byte short, swapped checksum bytes, one flipped data bit and an
// empty file.
TEST_F(ProfileFiles, BadFilesAreResetAndRewritten) {
    std::filesystem::create_directory(paths.ConfigDir());
    const std::string good = Image(Edited(0));
    std::string swapped = good;
    std::swap(swapped[2287], swapped[2288]);
    std::string badSum = good;
    // Flipping the low bit of byte 100 moves the byte sum by one, so the stored checksum no longer
    // matches.
    badSum[100] ^= 1;
    const std::string files[] = {good + "x", good.substr(0, 2288), swapped, badSum, ""};
    for (const std::string& bytes : files) {
        WriteFile(store.ProfileFileName(0), bytes);
        ASSERT_TRUE(store.LoadProfiles(0).Ok());
        EXPECT_EQ(Image(store.Profiles[0]), Image(FactoryProfile(0))) << bytes.size();
        EXPECT_EQ(FileOf(0), Image(FactoryProfile(0)));
    }
}

// A valid file is loaded into memory as it stands, and its file still holds the edited bytes
// afterwards.
TEST_F(ProfileFiles, GoodFileIsLoadedAsItIs) {
    std::filesystem::create_directory(paths.ConfigDir());
    WriteFile(store.ProfileFileName(3), Image(Edited(3)));
    ASSERT_TRUE(store.LoadProfiles(-1).Ok());
    EXPECT_EQ(Image(store.Profiles[3]), Image(Edited(3)));
    EXPECT_EQ(FileOf(3), Image(Edited(3)));
}

// The DPI value from the current-DPI ini replaces DpiStage only in the start profile, 2, and makes
// that profile current. Other profiles keep the factory stage 2. The files keep it too until
// SaveProfiles writes memory out, where byte 2229 holds DpiStage.
TEST_F(ProfileFiles, CurrentDpiOverridesTheStartProfileInMemoryOnly) {
    WriteFile(paths.CurrentDpiIni(), "[Setting]\nDPI=4\n");
    store.StartProfileIndex = 2;
    store.CurrentProfileIndex = 0;
    ASSERT_TRUE(store.LoadProfiles(-1).Ok());
    EXPECT_EQ(store.CurrentProfileIndex, 2);
    EXPECT_EQ(store.Profiles[2].DpiStage, 4);
    EXPECT_EQ(store.Profiles[1].DpiStage, 2);
    EXPECT_EQ(FileOf(2), Image(FactoryProfile(2)));  // the file keeps its own stage
    ASSERT_TRUE(store.SaveProfiles(-1).Ok());
    EXPECT_EQ(static_cast<std::uint8_t>(FileOf(2)[2229]), 4);  // until the next save
}

// Values 6, -1 and -2 are ignored, leaving profile 0 at the factory DpiStage of 2.
TEST_F(ProfileFiles, CurrentDpiOutsideTheStagesChangesNothing) {
    for (const char* value : {"6", "-1", "-2"}) {
        WriteFile(paths.CurrentDpiIni(), std::string("[Setting]\nDPI=") + value + "\n");
        ASSERT_TRUE(store.LoadProfiles(-1).Ok());
        EXPECT_EQ(store.Profiles[0].DpiStage, 2) << value;
    }
}

// Index 5 is out of range for reset, save and load alike: profile 1's edit survives and no config
// folder is created. ResetProfiles(1) then restores the factory ReportRate of 4.
TEST_F(ProfileFiles, IndexAboveFourDoesNothing) {
    store.Profiles[1].ReportRate = 1;
    store.ResetProfiles(5);
    ASSERT_TRUE(store.SaveProfiles(5).Ok());
    ASSERT_TRUE(store.LoadProfiles(5).Ok());
    EXPECT_EQ(store.Profiles[1].ReportRate, 1);
    EXPECT_FALSE(std::filesystem::exists(paths.ConfigDir()));
    store.ResetProfiles(1);
    EXPECT_EQ(store.Profiles[1].ReportRate, 4);
}

// Export writes the current profile with its checksum filled in, so the file matches Edited(1)
// exactly. Importing into profile 4 copies the whole record, name included, and changes memory
// only.
TEST_F(ProfileFiles, ExportThenImportCarriesTheWholeRecord) {
    ASSERT_TRUE(store.LoadProfiles(-1).Ok());
    store.Profiles[1] = Edited(1);
    store.Profiles[1].Checksum = 0;  // export computes it
    store.CurrentProfileIndex = 1;
    const auto exported = dir / "mine.pro";
    ASSERT_TRUE(store.ExportProfile(exported).Ok());
    EXPECT_EQ(ReadFile(exported), Image(Edited(1)));

    store.CurrentProfileIndex = 4;
    ASSERT_TRUE(store.ImportProfile(exported));
    EXPECT_EQ(Image(store.Profiles[4]), Image(Edited(1)));  // name included
    EXPECT_EQ(ProfileNameUtf8(store.Profiles[4]), "Default2");
    EXPECT_EQ(FileOf(4), Image(FactoryProfile(4)));  // files change only when saved
}

// Three files are each refused: one byte too long, the right length with zeroed checksum bytes,
// and a missing file. The current profile keeps its factory bytes.
TEST_F(ProfileFiles, RefusedImportLeavesTheProfileUnchanged) {
    ASSERT_TRUE(store.LoadProfiles(-1).Ok());
    const std::string good = Image(Edited(1));
    WriteFile(dir / "long.pro", good + "\n");
    WriteFile(dir / "bad.pro", good.substr(0, 2287) + "\x00\x00");
    for (const char* name : {"long.pro", "bad.pro", "missing.pro"}) {
        EXPECT_FALSE(store.ImportProfile(dir / name)) << name;
        EXPECT_EQ(Image(store.Current()), Image(FactoryProfile(0)));
    }
}

// A plain file named config stands where the folder goes, so each of the five write-backs fails
// without throwing. The message names the first file and counts the rest, and memory still holds
// factory profiles. A later save and an export each report their own failure, and the blocking
// file stays intact.
TEST_F(ProfileFiles, UnwritableTargetsAreSkippedAndReported) {
    WriteFile(dir / "config", "a file where the folder should be");
    // Nothing can be saved and nothing is thrown: every write-back is in the result.
    const SaveResult loaded = store.LoadProfiles(-1);
    ASSERT_EQ(loaded.Failed.size(), 5u);
    for (int i = 0; i < kProfileCount; ++i) EXPECT_EQ(loaded.Failed[i].File, store.ProfileFileName(i));
    EXPECT_NE(loaded.Message().find(store.ProfileFileName(0).string()), std::string::npos) << loaded.Message();
    EXPECT_NE(loaded.Message().find("(and 4 more files)"), std::string::npos) << loaded.Message();
    EXPECT_EQ(Image(store.Profiles[0]), Image(FactoryProfile(0)));
    EXPECT_EQ(store.SaveProfiles(2).Failed.size(), 1u);
    const SaveResult exported = store.ExportProfile(dir / "config" / "x.pro");
    ASSERT_EQ(exported.Failed.size(), 1u);
    EXPECT_EQ(exported.Failed[0].File, dir / "config" / "x.pro");
    EXPECT_EQ(ReadFile(dir / "config"), "a file where the folder should be");
}

// Each case gets a fresh folder and store, so cases share no files. Profile 1's path is made
// unusable. Loading resets it in memory, dropping the ReportRate edit, reports only that file with
// its reason, and still writes the other four; a later save fails for it again.
TEST_F(ProfileFiles, WhatIsNoWritableProfileFileIsResetInMemoryAndReported) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "it is a FIFO, not a file"},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, "it is a folder, not a file"},
        {"read-only damaged file",
         [](const auto& p) {
             WriteFile(p, "damaged");
             ::chmod(p.c_str(), 0444);
         },
         "the file is read-only"},
    };
    for (const Case& c : cases) {
        TempDir fresh;
        ProfileStore s(AppPaths::Portable(fresh.path()));
        std::filesystem::create_directory(fresh / "config");
        const auto file = s.ProfileFileName(1);
        c.make(file);
        s.Profiles[1].ReportRate = 1;
        const SaveResult r = s.LoadProfiles(-1);  // returns: a FIFO is not waited on
        ASSERT_EQ(r.Failed.size(), 1u) << c.name;
        EXPECT_EQ(r.Failed[0].File, file);
        EXPECT_EQ(r.Failed[0].Reason, c.reason);
        EXPECT_EQ(Image(s.Profiles[1]), Image(FactoryProfile(1))) << c.name;
        EXPECT_EQ(ReadFile(s.ProfileFileName(2)), Image(FactoryProfile(2)));  // the others are saved
        EXPECT_EQ(s.SaveProfiles(-1).Failed.size(), 1u);
    }
}

// Saving an edited profile over a read-only file fails with a message naming the path and the
// reason. The file keeps its factory bytes.
TEST_F(ProfileFiles, ReadOnlyProfileFileIsNotReplaced) {
    ASSERT_TRUE(store.LoadProfiles(-1).Ok());
    ::chmod(store.ProfileFileName(0).c_str(), 0444);
    store.Profiles[0] = Edited(0);
    const SaveResult r = store.SaveProfiles(-1);
    ASSERT_EQ(r.Failed.size(), 1u);
    EXPECT_EQ(r.Message(), "Unable to write to " + store.ProfileFileName(0).string() + ": the file is read-only");
    EXPECT_EQ(FileOf(0), Image(FactoryProfile(0)));
}

// The linked target is empty, so loading rewrites profile 2 through the link. The link stays a
// link and the target receives the factory bytes.
TEST_F(ProfileFiles, LinkedProfileFileIsWrittenThroughTheLink) {
    std::filesystem::create_directory(paths.ConfigDir());
    WriteFile(dir / "shared.pro", "");
    std::filesystem::create_symlink(dir / "shared.pro", store.ProfileFileName(2));
    ASSERT_TRUE(store.LoadProfiles(-1).Ok());
    EXPECT_TRUE(std::filesystem::is_symlink(store.ProfileFileName(2)));
    EXPECT_EQ(ReadFile(dir / "shared.pro"), Image(FactoryProfile(2)));
}

// An Unreadable result carries a reason: the system text for a missing file, or the store's own
// text for a FIFO or folder. A readable but wrong file is Refused with an empty reason, and the
// current profile never changes.
TEST_F(ProfileFiles, ImportTellsAnUnreadableFileFromARefusedOne) {
    ASSERT_TRUE(store.LoadProfiles(-1).Ok());
    ASSERT_EQ(::mkfifo((dir / "fifo.pro").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder.pro");
    WriteFile(dir / "short.pro", "x");
    struct Case {
        const char* name;
        ImportResult::Status state;
        const char* reason;
    };
    const Case cases[] = {{"missing.pro", ImportResult::Status::Unreadable, "No such file or directory"},
                          {"fifo.pro", ImportResult::Status::Unreadable, "it is a FIFO, not a file"},
                          {"folder.pro", ImportResult::Status::Unreadable, "it is a folder, not a file"},
                          {"short.pro", ImportResult::Status::Refused, ""}};
    for (const Case& c : cases) {
        const ImportResult r = store.ImportProfile(dir / c.name);
        EXPECT_EQ(r.State, c.state) << c.name;
        EXPECT_EQ(r.Reason, c.reason) << c.name;
        EXPECT_EQ(Image(store.Current()), Image(FactoryProfile(0)));
    }
}

// Hidden leftovers named dot, file name, dot, suffix that are an hour old are removed whether or
// not they belong to a profile. One just written is kept, and the exported file itself is
// untouched.
TEST_F(ProfileFiles, LoadingRemovesOldLeftoversOfInterruptedWrites) {
    namespace fs = std::filesystem;
    fs::create_directory(paths.ConfigDir());
    WriteFile(paths.ConfigDir() / "mine.pro", "exported");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::pair<const char*, bool> leftovers[] = {
        {".Default1.pro.AbC123", true}, {".mine.pro.Xy12zz", true}, {".Default2.pro.fresh1", false}};
    for (const auto& [name, isOld] : leftovers) {
        WriteFile(paths.ConfigDir() / name, "partial");
        if (isOld) fs::last_write_time(paths.ConfigDir() / name, old);
    }
    ASSERT_TRUE(store.LoadProfiles(-1).Ok());
    EXPECT_FALSE(fs::exists(paths.ConfigDir() / ".Default1.pro.AbC123"));
    EXPECT_FALSE(fs::exists(paths.ConfigDir() / ".mine.pro.Xy12zz"));
    EXPECT_TRUE(fs::exists(paths.ConfigDir() / ".Default2.pro.fresh1"));  // a writer may still own it
    EXPECT_EQ(ReadFile(paths.ConfigDir() / "mine.pro"), "exported");
}

// With -1, the current index 3 becomes the start profile, and the ini is written with CRLF line
// ends and the indicator value. An index of 7 leaves the start profile at 3.
TEST_F(ProfileFiles, StartProfileIsWrittenWithTheIndicatorSwitch) {
    store.CurrentProfileIndex = 3;
    store.SetStartProfile(-1, 1);
    EXPECT_EQ(store.StartProfileIndex, 3);
    EXPECT_EQ(ReadFile(paths.ConfigIni()), "[Setting]\r\nCurrentProfile=3\r\nDPI Indicator=1\r\n");
    store.SetStartProfile(7, 0);
    EXPECT_EQ(store.StartProfileIndex, 3);
}

}  // namespace
}  // namespace quelvard
