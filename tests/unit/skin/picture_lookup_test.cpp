// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a skin's picture by the name its author wrote, ignoring case where the exact
// name does not exist.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "skin/picture_lookup.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

namespace fs = std::filesystem;

struct Lookup {
    const char* what;
    std::vector<const char*> files;    // created as files; a trailing '/' makes a folder
    const char* written;
    const char* found;                 // relative to the folder; the written name when unmatched
};

class PictureLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(PictureLookup, Finds) {
    const Lookup& c = GetParam();
    test::TempDir dir;
    for (const std::string name : c.files) {
        if (name.back() == '/') {
            fs::create_directories(dir / name);
            continue;
        }
        fs::create_directories((dir / name).parent_path());
        test::WriteFile(dir / name, "x");
    }
    const std::string folder = dir.path().string() + "/";
    EXPECT_EQ(FindSkinPicture(folder, c.written), folder + c.found) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Names, PictureLookup,
    ::testing::Values(
        Lookup{"exact", {"n.bmp"}, "n.bmp", "n.bmp"},
        Lookup{"other case", {"n.bmp"}, "N.BMP", "n.bmp"},
        Lookup{"the exact name wins", {"Pic.bmp", "pic.bmp"}, "Pic.bmp", "Pic.bmp"},
        Lookup{"of several matches the first in byte order", {"pic.BMP", "Pic.bmp"}, "PIC.BMP", "Pic.bmp"},
        Lookup{"each folder matched", {"mouseimage/X.JPG"}, "MouseImage\\x.jpg", "mouseimage/X.JPG"},
        Lookup{"an exact folder is kept", {"MouseImage/X.JPG", "mouseimage/x.jpg"}, "MouseImage\\x.jpg",
               "MouseImage/X.JPG"},
        Lookup{"slashes too", {"a/b/C.bmp"}, "A/B/c.BMP", "a/b/C.bmp"},
        Lookup{"no match", {"n.bmp"}, "m.bmp", "m.bmp"},
        Lookup{"a folder is no picture", {"n.bmp/"}, "N.BMP", "N.BMP"},
        Lookup{"a file is no folder", {"pics"}, "PICS\\n.bmp", "PICS\\n.bmp"},
        Lookup{"missing inner folder", {"n.bmp"}, "Pics\\N.bmp", "Pics\\N.bmp"},
        Lookup{"only ASCII letters fold", {"\xC3\xA4.bmp"}, "\xC3\x84.bmp", "\xC3\x84.bmp"},
        Lookup{"empty name: the folder", {"n.bmp"}, "", ""}));

TEST(PictureLookupFiles, SymlinkToAFileCounts) {
    test::TempDir dir;
    test::WriteFile(dir / "real.bmp", "x");
    fs::create_symlink(dir / "real.bmp", dir / "Link.bmp");
    const std::string folder = dir.path().string() + "/";
    EXPECT_EQ(FindSkinPicture(folder, "LINK.BMP"), folder + "Link.bmp");
}

TEST(PictureLookupFiles, AFifoIsNoPicture) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "N.BMP").c_str(), 0600), 0);
    const std::string folder = dir.path().string() + "/";
    EXPECT_EQ(FindSkinPicture(folder, "n.bmp"), folder + "n.bmp");  // left as written: missing
    test::WriteFile(dir / "n.Bmp", "x");
    EXPECT_EQ(FindSkinPicture(folder, "n.bmp"), folder + "n.Bmp");  // the file, not the FIFO
}

TEST(PictureLookupFiles, UnreadableFolderGivesTheNameAsWritten) {
    // A folder that cannot be listed (missing here) leaves the exact name: a missing picture.
    EXPECT_EQ(FindSkinPicture("/nonexistent-skin-folder/", "N.BMP"), "/nonexistent-skin-folder/N.BMP");
}

TEST(AsciiCaseFolding, ComparesLettersOnly) {
    EXPECT_TRUE(EqualsIgnoringAsciiCase("Scroll_Arrow_DOWN.bmp", "scroll_arrow_down.BMP"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("a.bmp", "a.bm"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("[", "{"));  // 0x5B and 0x7B differ by the case bit but are no letters
    EXPECT_FALSE(EqualsIgnoringAsciiCase("@", "`"));
}

}  // namespace
}  // namespace quelvard
