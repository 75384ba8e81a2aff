// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomic_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace quelvard {
namespace {

namespace fs = std::filesystem;

std::size_t EntryCount(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

mode_t ModeOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
    return st.st_mode;
}

void MakeOld(const fs::path& file) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST(ReplaceFileContents, ReplacesWholeAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const auto file = dir / "a.pro";
    test::WriteFile(file, std::string(5000, 'o'));
    ::chmod(file.c_str(), 0640);
    ReplaceFileContents(file, std::string("new"));
    EXPECT_EQ(test::ReadFile(file), "new");
    EXPECT_EQ(EntryCount(dir.path()), 1u);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its permissions
}

TEST(ReplaceFileContents, FailureKeepsTheOldFileAndCleansUp) {
    test::TempDir dir;
    // A folder where the file should be: refused before anything is written.
    const auto target = dir / "busy";
    fs::create_directory(target);
    test::WriteFile(target / "inside", "keep");
    EXPECT_THROW(ReplaceFileContents(target, std::string("data")), FileWriteError);
    EXPECT_EQ(test::ReadFile(target / "inside"), "keep");
    EXPECT_EQ(EntryCount(dir.path()), 1u);
}

// What stands where the file should be, and whether a write may replace it.
struct TargetCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;  // nullptr: written
};

class ReplaceTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ReplaceTargetTest, RefusesWhatIsNoWritableFile) {
    const TargetCase& c = GetParam();
    test::TempDir dir;
    const auto target = dir / "config.ini";
    c.make(target);
    const mode_t before = ModeOf(target);
    try {
        ReplaceFileContents(target, std::string("[Setting]\r\n"));
        FAIL() << "replaced";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.File(), target);
        EXPECT_EQ(e.Reason(), c.reason);
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(ModeOf(target), before);  // same kind, same mode: not replaced
    EXPECT_EQ(EntryCount(dir.path()), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTargetTest,
    ::testing::Values(
        TargetCase{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                   "it is a FIFO, not a file"},
        TargetCase{"Folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder, not a file"},
        TargetCase{"ReadOnlyFile",
                   [](const fs::path& p) {
                       test::WriteFile(p, "[Setting]\r\nVID=1A2\r\n");
                       ::chmod(p.c_str(), 0444);
                   },
                   "the file is read-only"},
        TargetCase{"NoModeBitsAtAll",
                   [](const fs::path& p) {
                       test::WriteFile(p, "x");
                       ::chmod(p.c_str(), 0);
                   },
                   "the file is read-only"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFileContents, ReadOnlyFileKeepsItsContent) {
    test::TempDir dir;
    const auto file = dir / "Default1.pro";
    test::WriteFile(file, "mine");
    ::chmod(file.c_str(), 0444);
    EXPECT_THROW(ReplaceFileContents(file, std::string("factory")), FileWriteError);
    EXPECT_EQ(test::ReadFile(file), "mine");
}

TEST(ReplaceFileContents, WritesThroughSymbolicLinks) {
    test::TempDir dir;
    fs::create_directory(dir / "real");
    test::WriteFile(dir / "real" / "config.ini", "old");
    ::chmod((dir / "real" / "config.ini").c_str(), 0600);
    // A relative link to a relative link, as a user sets up a shared configuration.
    fs::create_symlink("real/config.ini", dir / "middle.ini");
    fs::create_symlink("middle.ini", dir / "config.ini");
    ReplaceFileContents(dir / "config.ini", std::string("new"));
    EXPECT_TRUE(fs::is_symlink(dir / "config.ini"));
    EXPECT_TRUE(fs::is_symlink(dir / "middle.ini"));
    EXPECT_EQ(test::ReadFile(dir / "real" / "config.ini"), "new");
    EXPECT_EQ(ModeOf(dir / "real" / "config.ini") & 0777, 0600u);
    EXPECT_EQ(EntryCount(dir / "real"), 1u);  // the temporary file was made beside the real one

    // A dangling link: the file it names is created.
    fs::create_symlink("real/new.ini", dir / "dangling.ini");
    ReplaceFileContents(dir / "dangling.ini", std::string("made"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.ini"));
    EXPECT_EQ(test::ReadFile(dir / "real" / "new.ini"), "made");

    fs::create_symlink("loop.ini", dir / "loop.ini");
    EXPECT_THROW(ReplaceFileContents(dir / "loop.ini", std::string("x")), FileWriteError);
}

TEST(ReplaceFileContents, WritesInPlaceWhereNoTemporaryFileCanBeMade) {
    test::TempDir dir;
    const auto folder = dir / "locked";
    fs::create_directory(folder);
    const auto file = folder / "config.ini";
    test::WriteFile(file, "[Setting]\nVID=1209\nPID=0001\n");
    const auto missing = folder / "currentDpi.ini";
    // The file may be written, the folder may not: no temporary file can be made.
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(file.c_str(), 0666);
    ::chmod(folder.c_str(), 0555);
    const int code = test::RunUnprivileged([&] {
        try {
            ReplaceFileContents(file, std::string("[Setting]\nVID=1A2\n"));
        } catch (const FileWriteError&) {
            return 1;
        }
        try {
            ReplaceFileContents(missing, std::string("[Setting]\nDPI=-1\n"));
            return 2;  // a new file cannot be made in such a folder
        } catch (const FileWriteError&) {
        }
        return 0;
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(test::ReadFile(file), "[Setting]\nVID=1A2\n");  // shorter: cut to the new length
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(EntryCount(folder), 1u);
}

TEST(RemoveStaleTemporaryFiles, RemovesOnlyOldLeftoversOfOurNaming) {
    test::TempDir dir;
    struct Entry {
        const char* name;
        bool old;
        bool folder;
        bool removedByWrite;  // by a write of config.ini
        bool removedAtStart;  // by the start's sweep (known names and existing files)
    };
    const Entry entries[] = {
        {".config.ini.AbC123", true, false, true, true},
        {".config.ini.zzzzzz", false, false, false, false},  // fresh: a writer may own it
        {".config.ini.AbC12", true, false, false, false},    // five characters
        {".config.ini.AbC1234", true, false, false, false},  // seven
        {".config.ini.AbC-12", true, false, false, false},   // not an mkstemp character
        {"config.ini.AbC123", true, false, false, false},    // no leading dot
        {".config.ini.Dir123", true, true, false, false},    // a folder
        {".notes.txt.AbC123", true, false, false, true},     // notes.txt exists
        {".gone.txt.AbC123", true, false, false, false},     // gone.txt neither exists nor is known
        {".currentDpi.ini.AbC123", true, false, false, true},
    };
    auto make = [&] {
        for (const Entry& e : entries) {
            const auto path = dir / e.name;
            if (fs::exists(path)) continue;
            if (e.folder) {
                fs::create_directory(path);
            } else {
                test::WriteFile(path, "partial");
            }
            if (e.old) MakeOld(path);
        }
    };
    test::WriteFile(dir / "notes.txt", "mine");
    make();
    ReplaceFileContents(dir / "config.ini", std::string("[Setting]\r\n"));
    for (const Entry& e : entries) EXPECT_EQ(fs::exists(dir / e.name), !e.removedByWrite) << e.name;

    make();
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir.path(), {"config.ini", "currentDpi.ini"}, true), 3u);
    for (const Entry& e : entries) EXPECT_EQ(fs::exists(dir / e.name), !e.removedAtStart) << e.name;
    EXPECT_EQ(test::ReadFile(dir / "notes.txt"), "mine");
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir / "missing", {"config.ini"}, true), 0u);
}

TEST(CreateFileIfAbsent, CreatesOnlyWhenNothingIsThere) {
    test::TempDir dir;
    const auto file = dir / "config.ini";
    EXPECT_TRUE(CreateFileIfAbsent(file, "[Setting]\nVID=1A2\n"));
    EXPECT_EQ(test::ReadFile(file), "[Setting]\nVID=1A2\n");
    EXPECT_EQ(ModeOf(file) & 0777, 0666u & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }());

    EXPECT_FALSE(CreateFileIfAbsent(file, "template"));
    EXPECT_EQ(test::ReadFile(file), "[Setting]\nVID=1A2\n");
    fs::create_symlink("nowhere.ini", dir / "link.ini");
    EXPECT_FALSE(CreateFileIfAbsent(dir / "link.ini", "template"));
    EXPECT_FALSE(fs::exists(dir / "nowhere.ini"));
    EXPECT_EQ(EntryCount(dir.path()), 2u);  // no temporary file left behind
    EXPECT_THROW(CreateFileIfAbsent(dir / "no" / "config.ini", "x"), FileWriteError);
}

TEST(CreateFileIfAbsent, KilledMidWriteLeavesNoTornFile) {
    test::TempDir dir;
    const auto file = dir / "config.ini";
    const std::string bytes(16 << 20, 'v');
    const pid_t pid = ::fork();
    if (pid == 0) {
        CreateFileIfAbsent(file, bytes);
        ::_exit(0);
    }
    // Kill the writer as soon as its temporary file exists (or when it is done).
    bool reaped = false;
    while (!reaped) {
        bool temporary = false;
        for (const auto& e : fs::directory_iterator(dir.path())) temporary |= e.path().filename() != "config.ini";
        if (temporary) break;
        reaped = ::waitpid(pid, nullptr, WNOHANG) == pid;
    }
    if (!reaped) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    // Either no config.ini at all, or the whole one: never a short one.
    if (fs::exists(file)) {
        EXPECT_EQ(fs::file_size(file), bytes.size());
    }
    // The leftover is ours to remove once it is old.
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (e.path().filename() != "config.ini") MakeOld(e.path());
    }
    RemoveStaleTemporaryFiles(dir.path(), {"config.ini"}, false);
    EXPECT_LE(EntryCount(dir.path()), 1u);
}

}  // namespace
}  // namespace quelvard
