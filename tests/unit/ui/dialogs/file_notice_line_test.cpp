// SPDX-License-Identifier: GPL-3.0-or-later
// The line of a file notice and its fitting: the path's middle gives way, never the file
// name while the folder can, never the reason.

#include "ui/dialogs/file_notice_line.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utf_text.h"

namespace quelvard {
namespace {

// 6 pixels a character, 12 for the wide ones (CJK, the characters outside the BMP), as a
// proportional face measures them.
int WidthOf(std::u16string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xDC00 && c <= 0xDFFF) continue;  // the second half of a pair
        width += (c >= 0x2E80 && c < 0xD800) || (c >= 0xD800 && c <= 0xDBFF) ? 12 : 6;
    }
    return width;
}

TEST(FileNoticeLine, ThePathIsFoundInTheLine) {
    const FileNoticeLine save = MakeFileNoticeLine("Unable to write to /tmp/测试/a.pro: No space left on device",
                                                   "/tmp/测试/a.pro");
    EXPECT_EQ(save.Text.substr(save.PathStart, save.PathLength), u"/tmp/测试/a.pro");
    EXPECT_EQ(save.Text.substr(0, save.PathStart), u"Unable to write to ");
    const FileNoticeLine none = MakeFileNoticeLine("Unable to write to x.pro: why", "/elsewhere/x.pro");
    EXPECT_EQ(none.PathLength, 0u);
    EXPECT_EQ(Utf16ToUtf8(none.Text), "Unable to write to x.pro: why");
}

TEST(FileNoticeLine, FitsByShorteningTheMiddleOfThePath) {
    const std::string longFolder = "/home/user/" + std::string(60, 'd') + "/profiles";
    struct Case {
        const char* name;
        std::string before, path, after;
        int width;  // pixels
        std::string expected;
    };
    const std::string e = "\u2026";
    const Case cases[] = {
        {"fits: unchanged", "", "/tmp/a.pro", ": not a valid profile file", 600, "/tmp/a.pro: not a valid profile file"},
        {"exactly as wide as the box", "", "/tmp/a.pro", ": x", 13 * 6, "/tmp/a.pro: x"},
        // 19 + 12 (kept of the folder) + 1 + 1 + 8 + 25 characters = 66 x 6 = 396.
        {"long folder", "Unable to write to ", longFolder + "/test.pro", ": Operation not permitted", 396,
         "Unable to write to /home/" + e + "ofiles/test.pro: Operation not permitted"},
        // "…" takes a character's place: two go for one.
        {"one character over", "", "/abcdefgh/x.pro", ": why", (15 + 5 - 1) * 6, "/ab" + e + "efgh/x.pro: why"},
        {"the folder gone, the name shortened", "", "/a/b/" + std::string(40, 'n') + ".pro", ": why", 20 * 6,
         e + "/nnnnnn" + e + "nn.pro: why"},
        {"a name without a folder", "", std::string(30, 'n') + ".pro", ": why", 15 * 6, "nnnn" + e + "n.pro: why"},
        // Wider than the box without any path: the folder goes, the name and the reason stay
        // (for the box to wrap).
        {"reason longer than the box", "", longFolder + "/test.pro",
         ": the device refused the write because its storage is full", 120, e + "/test.pro: the device refused the "
                                                                               "write because its storage is full"},
        // Chinese characters measure twice as wide: 168 + 6 + 48 + 60 pixels, and "/home…"
        // would still be 4 too wide.
        {"Chinese path", "", "/home/用户/配置文件/鼠标设置/保存.pro", ": 权限不够", 200,
         "/hom" + e + "/鼠标设置/保存.pro: 权限不够"},
        // A character outside the BMP is never split in two.
        {"surrogate pairs", "", "\U0001F600\U0001F600\U0001F600\U0001F600/a.pro", ": x", 84,
         "\U0001F600" + e + "\U0001F600/a.pro: x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileNoticeLine line = MakeFileNoticeLine(c.before + c.path + c.after, c.path);
        const std::u16string fitted = FitFileNoticeLine(line, c.width, WidthOf);
        EXPECT_EQ(Utf16ToUtf8(fitted), c.expected);
        // Nothing outside the path changes.
        EXPECT_EQ(fitted.substr(0, c.before.size()), Utf8ToUtf16(c.before));
        EXPECT_TRUE(fitted.ends_with(Utf8ToUtf16(c.after)));
    }
}

TEST(FileNoticeLine, AShortenedLineFitsAndKeepsTheMostOfThePath) {
    // Every width from too narrow for anything to the whole line: the result fits whenever
    // anything can, and one more character of the path would not.
    const std::string path = "/srv/共享/profiles/2024/mouse-settings.pro";
    const FileNoticeLine line = MakeFileNoticeLine("Unable to write to " + path + ": Read-only file system", path);
    const int whole = WidthOf(line.Text);
    for (int width = 0; width <= whole + 6; ++width) {
        SCOPED_TRACE(width);
        const std::u16string fitted = FitFileNoticeLine(line, width, WidthOf);
        ASSERT_TRUE(fitted.ends_with(u": Read-only file system"));
        if (fitted == line.Text) {
            EXPECT_LE(whole, width);
            continue;
        }
        if (WidthOf(fitted) > width) {  // even the shortest path is too wide
            EXPECT_EQ(fitted, u"Unable to write to \u2026/mouse-settings.pro: Read-only file system");
            EXPECT_GT(WidthOf(u"Unable to write to \u2026/\u2026: Read-only file system"), width);
            continue;
        }
        EXPECT_GT(WidthOf(fitted), width - 12) << Utf16ToUtf8(fitted);  // nothing more could be kept
    }
}

}  // namespace
}  // namespace quelvard
