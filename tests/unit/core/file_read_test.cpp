// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_read.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace quelvard {
namespace {

namespace fs = std::filesystem;

// A FIFO with no writer is used because blocking on open would hang the test, so refusal must come
// from the file's type. Anything other than a regular file gives NotRegular and a reason naming
// what it is, and an absent path, or one under an absent folder, gives Missing.
TEST(ReadRegularFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);  // no writer will ever come
    fs::create_directory(dir / "folder");
    struct Case {
        fs::path path;
        FileRead::Status state;
        const char* reason;
    };
    const Case cases[] = {
        {dir / "fifo", FileRead::Status::NotRegular, "it is a FIFO, not a file"},
        {dir / "folder", FileRead::Status::NotRegular, "it is a folder, not a file"},
        {"/dev/null", FileRead::Status::NotRegular, "it is a device, not a file"},
        {dir / "missing", FileRead::Status::Missing, "No such file or directory"},
        {dir / "missing" / "x", FileRead::Status::Missing, "No such file or directory"},
    };
    for (const Case& c : cases) {
        const FileRead r = ReadRegularFile(c.path, 100);
        EXPECT_EQ(r.State, c.state) << c.path;
        EXPECT_EQ(r.Reason, c.reason) << c.path;
        // Every failure leaves Bytes empty and Ok() false.
        EXPECT_TRUE(r.Bytes.empty());
        EXPECT_FALSE(r.Ok());
    }
}

// At most limit bytes are read. Complete is true only when the file holds no more than limit
// bytes, so a limit equal to the size still counts as complete.
TEST(ReadRegularFile, ReadsUpToTheLimitAndSaysWhetherThatWasAll) {
    test::TempDir dir;
    test::WriteFile(dir / "f", "12345");
    // A symbolic link is followed and read like the file itself.
    fs::create_symlink("f", dir / "link");
    struct Case {
        const char* name;
        std::size_t limit;
        const char* bytes;
        bool complete;
    };
    for (const Case& c : {Case{"f", 100, "12345", true}, Case{"f", 5, "12345", true},
                          Case{"f", 4, "1234", false}, Case{"link", 5, "12345", true}}) {
        const FileRead r = ReadRegularFile(dir / c.name, c.limit);
        ASSERT_TRUE(r.Ok()) << r.Reason;
        EXPECT_EQ(r.Bytes, c.bytes) << c.limit;
        EXPECT_EQ(r.Complete, c.complete) << c.limit;
    }
    // Longer than any first buffer, at and around the limit.
    std::string big(300000, 'b');
    // A single "x" at 123456 makes misordered or repeated chunks show in the comparison.
    big[123456] = 'x';
    test::WriteFile(dir / "big", big);
    // 1 << 20 is far above the size, and size - 1 must report that the read is incomplete.
    for (std::size_t limit : {big.size() + 1, big.size(), std::size_t{1} << 20, big.size() - 1}) {
        const FileRead r = ReadRegularFile(dir / "big", limit);
        EXPECT_EQ(r.Bytes, big.substr(0, limit)) << limit;
        EXPECT_EQ(r.Complete, limit >= big.size()) << limit;
    }
    test::WriteFile(dir / "empty", "");
    // A zero limit counts as complete only for an empty file.
    EXPECT_TRUE(ReadRegularFile(dir / "empty", 0).Complete);
    EXPECT_FALSE(ReadRegularFile(dir / "f", 0).Complete);
}

// A path through a plain file fails with Failed and the system's "Not a directory" text, not with
// Missing.
TEST(ReadRegularFile, ANotDirectoryOnTheWayIsAFailure) {
    test::TempDir dir;
    test::WriteFile(dir / "config", "a file where the folder should be");
    const FileRead r = ReadRegularFile(dir / "config" / "Default1.pro", 100);
    EXPECT_EQ(r.State, FileRead::Status::Failed);
    EXPECT_EQ(r.Reason, "Not a directory");
}

}  // namespace
}  // namespace quelvard
