#include "platform/atomic_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace quelvard {
namespace {

std::size_t EntryCount(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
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
    // A folder where the file should be: the rename fails after the data was written.
    const auto target = dir / "busy";
    std::filesystem::create_directory(target);
    test::WriteFile(target / "inside", "keep");
    EXPECT_THROW(ReplaceFileContents(target, std::string("data")), FileWriteError);
    EXPECT_EQ(test::ReadFile(target / "inside"), "keep");
    EXPECT_EQ(EntryCount(dir.path()), 1u);
}

}  // namespace
}  // namespace quelvard
