// SPDX-License-Identifier: GPL-3.0-or-later
// quelvard-skin checked from outside: fixture skins of a few pixels are rendered through
// event scripts; the printed events and the sampled pixels of the written bitmap show what
// each step did. The check is run on a complete and on a broken set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "skin/bmp_codec.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

// One colour per state picture, so a sampled pixel tells which picture a control was drawn from.
constexpr std::uint32_t kNormal = 0xFF102030, kOver = 0xFF405060, kDown = 0xFF708090, kDisable = 0xFFA0B0C0;

struct Result {
    int status;
    std::string out;
};

// stdout only, or stdout followed by stderr.
Result Tool(const std::vector<std::string>& args, bool withErrors = false) {
    const test::ProcessResult r = test::RunProcess(QUELVARD_SKIN_TOOL, args);
    // With withErrors, stderr is appended after stdout, so a test can search both in one string.
    return Result{r.code, withErrors ? r.out + r.err : r.out};
}

void WritePicture(const test::TempDir& dir, const std::string& name, int w, int h, std::uint32_t colour) {
    // A w×h bitmap filled with one colour, encoded as BMP; writing over an existing name changes
    // what later renders draw.
    const std::vector<std::uint8_t> bytes = EncodeBmp(TBitmap(w, h, colour));
    test::WriteFile(dir / name, std::string(bytes.begin(), bytes.end()));
}

class SkinTool : public ::testing::Test {
protected:
    // Four 40×20 state pictures, and controls given as name,x,y,w,h. Big Button covers x 0..10,
    // Box 10..20 and Spin 20..40, all at y 0..10, and Bar covers x 0..40 at y 12..20.
    void SetUp() override {
        WritePicture(dir, "n.bmp", 40, 20, kNormal);
        WritePicture(dir, "o.bmp", 40, 20, kOver);
        WritePicture(dir, "d.bmp", 40, 20, kDown);
        WritePicture(dir, "x.bmp", 40, 20, kDisable);
        test::WriteFile(dir / "s.ini",
                        "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\nDisable=x.bmp\n"
                        "[BUTTONPOS]\na=Big Button,0,0,10,10\nb=Box,10,0,10,10\nc=Spin,20,0,20,10\n"
                        "d=Bar,0,12,40,8\n");
    }
    Result Render(const std::string& events, bool withErrors = false) {
        // Each render is a separate run of the tool. The events are one string of steps separated
        // by "; ".
        return Tool({"render", (dir / "s.ini").string(), "--out", (dir / "out.bmp").string(), "--events", events},
                    withErrors);
    }
    std::uint32_t At(int x, int y) {
        // Decodes out.bmp afresh on every call, so the pixel reflects the latest render.
        const std::string bytes = test::ReadFile(dir / "out.bmp");
        const TBitmap b = DecodeBmp(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        return b.Pixel(x, y);
    }
    test::TempDir dir;
};

TEST_F(SkinTool, HoverAndPressLooks) {
    // Moving over Big Button draws it with the Over picture, while Box at (15,5) keeps the Normal
    // one.
    ASSERT_EQ(Render("move 5 5").status, 0);
    EXPECT_EQ(At(5, 5), kOver);
    EXPECT_EQ(At(15, 5), kNormal);
    ASSERT_EQ(Render("down 5 5").status, 0);
    EXPECT_EQ(At(5, 5), kDown);
}

TEST_F(SkinTool, ClicksPrintTheirEvents) {
    // A press and release on Big Button and on Box each print one event line; the last move,
    // inside Bar, prints nothing.
    const Result r = Render("group Box -1; down 5 5; up 5 5; down 15 5; up 15 5; move 30 19");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "event Big Button\nevent Box\n");
    // Box stays checked after its click and so is drawn from the Down picture.
    EXPECT_EQ(At(15, 5), kDown);  // the check box stays checked
}

TEST_F(SkinTool, SetUpStepsBeforeAndAfterMouseSteps) {
    // Spin 20..40: up arrow (25,0)-(40,5); at its maximum a click fires nothing.
    Result r = Render("spin Spin 0 1 0; enabled Box 0; down 30 2; up 30 2; down 30 2; up 30 2");
    ASSERT_EQ(r.status, 0) << r.out;
    // Of the two clicks on Spin's up arrow only the first prints an event, since the second comes
    // at the maximum.
    EXPECT_EQ(r.out, "event Spin\n");
    // "enabled Box 0" draws Box from the Disable picture.
    EXPECT_EQ(At(15, 5), kDisable);
    // A set-up step after a mouse step still takes effect and redraws; Box checked is drawn from
    // the Down picture.
    r = Render("move 15 5; checked Box 1");  // after a mouse step: redraws on its own
    EXPECT_EQ(At(15, 5), kDown);
}

TEST_F(SkinTool, ProgressAndSwatch) {
    ASSERT_EQ(Render("progress Bar 0 100 50 100; swatch Box FF0000").status, 0);
    // Near the left end the bar is filled and drawn from Down; near the right end it is drawn from
    // Normal.
    EXPECT_EQ(At(2, 18), kDown);   // filled half, at or below the mark (the caption is in the middle)
    EXPECT_EQ(At(38, 18), kNormal);
    WritePicture(dir, "n.bmp", 40, 20, 0xFFF0F0F0);  // near-white art: the swatch colours it
    ASSERT_EQ(Render("swatch Box FF0000").status, 0);
    // On near-white art the swatch paints Box red, while Big Button keeps the art's own colour.
    EXPECT_EQ(At(15, 5), 0xFFFF0000u);
    EXPECT_EQ(At(5, 5), 0xFFF0F0F0u);
}

TEST_F(SkinTool, BadStepIsReported) {
    // An unknown step makes the tool exit 1 with a message naming the step; stderr is included in
    // the search.
    const Result r = Render("jump 1 2", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("jump"), std::string::npos);
}

TEST_F(SkinTool, WritesPngByDefault) {
    ASSERT_EQ(Tool({"render", (dir / "s.ini").string(), "--out", (dir / "out.png").string()}).status, 0);
    // Without "--events" a plain render is written as PNG: bytes 1 to 3 of a PNG file's signature
    // are "PNG".
    EXPECT_EQ(test::ReadFile(dir / "out.png").substr(1, 3), "PNG");
}

TEST_F(SkinTool, RendersPicturesWhoseNamesDifferInCase) {
    // The ini names N.BMP and O.Bmp while the files are n.bmp and o.bmp, so pictures are found
    // regardless of case.
    test::WriteFile(dir / "s.ini",
                    "[SCREEN]\nNormal=N.BMP\nOver=O.Bmp\n[BUTTONPOS]\na=Big Button,0,0,10,10\n");
    ASSERT_EQ(Render("move 5 5").status, 0);
    EXPECT_EQ(At(5, 5), kOver);
    EXPECT_EQ(At(15, 5), kNormal);
}

TEST(SkinToolCheck, FindsPicturesWhoseNamesDifferInCase) {
    test::TempDir dir;
    // Over uses a backslash and a folder name in another case; the files are stored under pics/ in
    // lower case.
    test::WriteFile(dir / "skin_config.ini", "[SCREEN]\nNormal=N.BMP\nOver=Pics\\O.BMP\nDown=gone.bmp\n");
    WritePicture(dir, "n.bmp", 40, 20, kNormal);
    std::filesystem::create_directory(dir / "pics");
    WritePicture(dir, "pics/o.bmp", 40, 20, kOver);
    // The scroll arrow exists only in upper case and must still be found.
    WritePicture(dir, "SCROLL_ARROW_DOWN.BMP", 4, 4, kDown);
    const Result r = Tool({"check", dir.path().string()});
    // The check exits 1 because gone.bmp has no file. The case-different names must not be
    // reported, and only the missing one is.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("Normal=N.BMP"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("O.BMP"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("scroll_arrow_down.bmp"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Down=gone.bmp: picture missing"), std::string::npos) << r.out;
}

TEST(SkinToolCheck, ReportsMissingFilesAndControls) {
    test::TempDir dir;
    // One control is 50 wide on a 40×20 Normal picture, and the ini lacks other controls and files
    // a complete set has.
    test::WriteFile(dir / "skin_config.ini", "[SCREEN]\nNormal=n.bmp\n[BUTTONPOS]\na=Battery,0,0,50,10\n");
    WritePicture(dir, "n.bmp", 40, 20, kNormal);
    const Result r = Tool({"check", dir.path().string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("skin_config.ini: control \"Page position\" is missing"), std::string::npos) << r.out;
    // The size is taken from the Normal picture, and the control is given as corners
    // (x,y)-(x+w,y+h).
    EXPECT_NE(r.out.find("\"Battery\" (0,0)-(50,10) lies outside the 40 x 20 surface"), std::string::npos);
    EXPECT_NE(r.out.find("skin_dpi_control.ini: missing"), std::string::npos);
    EXPECT_NE(r.out.find("scroll_arrow_down.bmp: missing"), std::string::npos);
}

}  // namespace
}  // namespace quelvard
