// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/profile_file_dialogs.h"

#include <gtest/gtest.h>

namespace quelvard {
namespace {

TEST(ProfileFileDialogsTest, ANameWithoutAnyDotGetsTheProfileExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a.pro"},
        {"/home/u/config/a", "/home/u/config/a.pro"},
        {"dir.x/a", "dir.x/a.pro"},             // a dot in a folder's name does not count
        {"/tmp/my profile", "/tmp/my profile.pro"},
        {"a.pro", "a.pro"},
        {"a.PRO", "a.PRO"},                     // any case: the name has an extension
        {"a.txt", "a.txt"},
        {"a.b.c", "a.b.c"},
        {".a", ".a"},                           // a hidden file's dot counts as an extension
        {"dir/.a", "dir/.a"},
        {"a.", "a."},                           // a trailing dot is the user's own
        {"dir/..", "dir/.."},
        {"dir/", "dir/"},                       // a folder, not a file name
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9.pro"},
    };
    for (const auto& [chosen, expected] : cases) {
        EXPECT_EQ(WithProfileExtension(chosen).string(), expected) << chosen;
    }
}

}  // namespace
}  // namespace quelvard
