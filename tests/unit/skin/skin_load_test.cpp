// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "jpeg_test_encoder.h"
#include "skin/bmp_codec.h"
#include "skin/picture_error.h"
#include "skin/skin.h"
#include "skin_fixture.h"

namespace quelvard {
namespace {

using namespace quelvard::testing;

// Checks how a TSkin is built from a description file written into a temporary SkinFolder: which
// controls it reads, which colours it samples from the Normal picture, how it resolves and decodes
// picture names, and how the Mask picture becomes the window shape. Each test writes bitmaps,
// JPEGs or raw bytes and an ini text, constructs TSkin with the folder and file name, and then
// inspects the controls, the back buffer, the start position or what FakeHost recorded. A picture
// that does not decode ends construction with a PictureError. The PictureNames suite runs the same
// Normal-picture check once for each spelling of a file name.
TEST(SkinLoad, ReadsControlsInFileOrderWithSampledColours) {
    SkinFolder f;
    TBitmap normal(20, 10, kNormal);
    // B's line reads left 2, top 2, width 8, height 6, so its centre is (2+4, 2+3) = (6, 5).
    normal.SetPixel(6, 5, PixelFromRgb(0x11, 0x22, 0x33));  // centre of B
    f.WriteBitmap("n.bmp", normal);
    f.WriteText("s.ini",
                "[SCREEN]\nNormal=n.bmp\nStartPosi=12\n"
                "[BUTTONPOS]\nz=B,2,2,8,6\na=A,0,0,2,2\nbad=C,0,0,0,2\ndup=B,0,0,1,1\n");
    // Passing nullptr for the last three arguments builds the skin with no host attached, so
    // nothing is shown.
    TSkin skin(f.Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    ASSERT_EQ(skin.Controls().size(), 3u);
    EXPECT_EQ(skin.Controls()[0]->Name, "B");
    EXPECT_EQ(skin.Controls()[1]->Name, "A");
    TSkinButton* b = skin.FindControl("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b, skin.Controls()[0].get());  // duplicates: the first
    // The sampled RGB 11,22,33 is stored as a Windows colour, with red in the low byte, so it
    // reads 0x332211.
    EXPECT_EQ(b->BackColor, 0x332211u);
    // The text colour is the back colour with every channel inverted: 0x332211 ^ 0xFFFFFF =
    // 0xCCDDEE.
    EXPECT_EQ(b->TextColor, 0x332211u ^ 0xFFFFFFu);
    EXPECT_EQ(skin.FindControl("b"), nullptr);  // names are case-sensitive
    // Only the x coordinate was given, so y keeps its unset value of -1.
    EXPECT_EQ(skin.StartPosition(), (TPoint{12, -1}));
    ASSERT_NE(skin.BackBuffer(), nullptr);
    EXPECT_EQ(skin.BackBuffer()->Width(), 20);
    EXPECT_EQ(skin.BackBuffer()->Pixel(0, 0), kNormal);
}

TEST(SkinLoad, MissingFileGivesAnEmptySkinThatAnswersEveryCall) {
    SkinFolder f;
    FakeHost host;
    TSkin skin(f.Folder(), "none.ini", 0, 0, &host, nullptr, nullptr);
    EXPECT_TRUE(skin.Controls().empty());
    // Even an empty skin has a back buffer, of width 0, so callers can query it without a null
    // check.
    EXPECT_EQ(skin.BackBuffer()->Width(), 0);
    EXPECT_EQ(skin.StartPosition(), (TPoint{-1, -1}));
    // These calls name a control that does not exist; each must be ignored without failing.
    skin.SetControlChecked("X", true);
    skin.SetSliderValue("X", 3);
    skin.MouseUpdate(1, 1, true, true);
    skin.RedrawAll();
    EXPECT_FALSE(skin.GetControlChecked("X"));
}

TEST(SkinLoad, WithoutNormalColoursAreWhiteAndBlack) {
    SkinFolder f;
    f.WriteText("s.ini", "[BUTTONPOS]\na=A,0,0,2,2\n");
    TSkin skin(f.Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    ASSERT_EQ(skin.Controls().size(), 1u);
    // With no Normal picture to sample, the back colour is white and the text colour is its
    // inverse, black.
    EXPECT_EQ(skin.Controls()[0]->BackColor, 0xFFFFFFu);
    EXPECT_EQ(skin.Controls()[0]->TextColor, 0u);
}

TEST(SkinLoad, UndecodablePictureRaisesOutOfConstruction) {
    SkinFolder f;
    f.WriteText("n.bmp", "this is not a picture");
    f.WriteText("s.ini", "[SCREEN]\nNormal=n.bmp\n");
    // The exception leaves the constructor, so no half-built skin is left behind.
    EXPECT_THROW(TSkin(f.Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr), PictureError);
}

// A picture that does not decode ends the skin's construction with a message that names
// the description file, the picture file and the decoder's reason.
TEST(SkinLoad, AnUndecodablePictureIsNamedWithItsDescriptionFile) {
    // Cutting 10 bytes off the end keeps the headers whole, so the decoder gets as far as the
    // pixel data and reports that it is short.
    std::vector<std::uint8_t> truncatedBmp = EncodeBmp(TBitmap(8, 4, kNormal));
    truncatedBmp.resize(truncatedBmp.size() - 10);
    std::vector<std::uint8_t> brokenJpeg = EncodeJpeg(TBitmap(16, 16, kNormal));
    brokenJpeg.resize(200);  // the headers, no scan
    struct Case {
        const char* what;
        const char* file;  // as written in the description
        const char* onDisk;
        std::vector<std::uint8_t> bytes;
        const char* key;
        const char* reason;  // the start of the decoder's words
    };
    // The file as written may use a backslash, which appears as a slash in the path on disk and in
    // the message. A name ending in capital .BMP is read as a bitmap, so JPEG bytes under it are
    // "not a bitmap file". The last case writes an empty description: the slider thumb is still
    // read from its fixed name.
    const Case cases[] = {
        {"truncated Normal", "back.bmp", "back.bmp", truncatedBmp, "Normal", "BMP: truncated pixel data"},
        {"broken JPEG Over", "Pics\\over.jpg", "Pics/over.jpg", brokenJpeg, "Over", "JPEG: "},
        {"JPEG bytes named .BMP", "d.BMP", "d.BMP", brokenJpeg, "Disable", "BMP: not a bitmap file"},
        {"the slider thumb", nullptr, "scroll_arrow_down.bmp", truncatedBmp, nullptr, "BMP: truncated pixel data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkinFolder f;
        f.WriteFile(c.onDisk, c.bytes);
        // A case without a key gets an empty description file.
        f.WriteText("skin_config.ini", c.key ? std::string("[SCREEN]\n") + c.key + "=" + c.file + "\n" : "");
        try {
            TSkin skin(f.Folder(), "skin_config.ini", 0, 0, nullptr, nullptr, nullptr);
            // Getting here means the constructor returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const PictureError& e) {
            // For the JPEG case this reads "<folder>skin_config.ini: picture
            // <folder>Pics/over.jpg: JPEG: ", followed by whatever the decoder said.
            const std::string expected =
                f.Folder() + "skin_config.ini: picture " + f.Folder() + c.onDisk + ": " + c.reason;
            // Only the prefix is compared, because the decoder may add more words after the
            // expected start.
            EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << e.what();
            // Reason() holds only the decoder's own words, without the file names.
            EXPECT_EQ(e.Reason().substr(0, std::string(c.reason).size()), c.reason);
        }
    }
}

TEST(SkinLoad, JpegByExtensionExactlyAndSubfolderWithBackslash) {
    SkinFolder f;
    const auto jpeg = EncodeJpeg(TBitmap(8, 4, PixelFromRgb(200, 200, 200)));
    f.WriteFile("Pics/n.jpg", jpeg);
    f.WriteText("s.ini", "[SCREEN]\nNormal=Pics\\n.jpg\n");
    TSkin skin(f.Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(skin.BackBuffer()->Width(), 8);

    // The extension is matched exactly: ".JPG" is not ".jpg", so JPEG bytes go to the BMP decoder
    // and construction throws.
    f.WriteFile("N.JPG", jpeg);  // capitals: read as a bitmap, which fails
    f.WriteText("t.ini", "[SCREEN]\nNormal=N.JPG\n");
    EXPECT_THROW(TSkin(f.Folder(), "t.ini", 0, 0, nullptr, nullptr, nullptr), PictureError);
}

// White mask pixels are outside the window. Each row yields one rectangle per run of non-white
// pixels, with an exclusive right edge. Row 0 has pixels 3 and 4, giving {3,0,5,1}. Row 1 has
// pixels 0 and 2, which are not adjacent, giving the two rectangles {0,1,1,2} and {2,1,3,2}.
TEST(SkinLoad, WindowShapeRunsIncludeTheLastColumn) {
    SkinFolder f;
    TBitmap mask(5, 2, 0xFFFFFFFF);
    mask.SetPixel(3, 0, kNormal);
    mask.SetPixel(4, 0, kNormal);
    mask.SetPixel(0, 1, kNormal);
    mask.SetPixel(2, 1, kNormal);
    f.WriteBitmap("m.bmp", mask);
    f.WriteText("s.ini", "[SCREEN]\nMask=m.bmp\n");
    FakeHost host;
    TSkin skin(f.Folder(), "s.ini", 0, 0, &host, nullptr, nullptr);
    // The argument is the colour treated as outside, and the call returns true when a shaped
    // region was set.
    EXPECT_TRUE(skin.SetWindowRegion(0xFFFFFF));
    const std::vector<TRect> expected{{3, 0, 5, 1}, {0, 1, 1, 2}, {2, 1, 3, 2}};
    EXPECT_EQ(host.region, expected);
    EXPECT_FALSE(host.regionRectangular);
}

TEST(SkinLoad, MissingOrJpegMaskLeavesTheWindowRectangular) {
    SkinFolder f;
    f.WriteFile("m.jpg", EncodeJpeg(TBitmap(4, 4)));
    f.WriteText("s.ini", "[SCREEN]\nMask=m.jpg\n");
    FakeHost host;
    TSkin skin(f.Folder(), "s.ini", 0, 0, &host, nullptr, nullptr);
    // A mask named as a JPEG gives no shape: the call returns false and the host is told once to
    // use a plain rectangle.
    EXPECT_FALSE(skin.SetWindowRegion(0xFFFFFF));
    EXPECT_TRUE(host.regionRectangular);
    EXPECT_EQ(host.regionCalls, 1);
}

TEST(SkinLoad, ANewSurfaceShowsItsNormalPictureAtOnce) {
    SkinFolder f;
    f.WriteSkin("s.ini", 20, 10, {"A,0,0,5,5"});
    FakeHost host;
    TSkin skin(f.Folder(), "s.ini", 0, 0, &host, nullptr, nullptr);
    ASSERT_EQ(host.shows, 1);  // before any redraw by the owner
    // What the host was shown begins at the back buffer's first row.
    EXPECT_EQ(host.lastShown.pixels, skin.BackBuffer()->Row(0));
    ASSERT_EQ(host.lastShown.width, 20);
    ASSERT_EQ(host.lastShown.height, 10);
    EXPECT_EQ(host.lastShown.Row(9)[19], kNormal);
}

// Pictures named as their authors wrote them, on a system whose file names ignore case.
struct NamedPicture {
    const char* what;
    const char* onDisk;   // relative, with slashes
    bool jpegOnDisk;
    const char* written;  // the Normal value
    int width;            // of the loaded picture; 0: none; -1: raises
};

class PictureNames : public ::testing::TestWithParam<NamedPicture> {};

TEST_P(PictureNames, NormalPicture) {
    const NamedPicture& c = GetParam();
    SkinFolder f;
    const TBitmap picture(8, 4, PixelFromRgb(200, 200, 200));
    f.WriteFile(c.onDisk, c.jpegOnDisk ? EncodeJpeg(picture) : EncodeBmp(picture));
    f.WriteText("s.ini", std::string("[SCREEN]\nNormal=") + c.written + "\n");
    // A negative width marks a case where construction must throw.
    if (c.width < 0) {
        EXPECT_THROW(TSkin(f.Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr), PictureError) << c.what;
        return;
    }
    const TSkin skin(f.Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(skin.BackBuffer()->Width(), c.width) << c.what;
}

// The cases, in order: a lower-case file found from capitals; each folder in a path matched
// regardless of case; a JPEG found by its name as written; ".JPG" in capitals read as BMP and
// therefore failing; and a name that exists on disk under no spelling, which loads no picture and
// leaves width 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureNames,
    ::testing::Values(NamedPicture{"capitals written", "n.bmp", false, "N.BMP", 8},
                      NamedPicture{"each folder matched", "mouseimage/Pic.bmp", false, "MouseImage\\PIC.bmp", 8},
                      NamedPicture{"JPEG by the name as written", "N.JPG", true, "n.jpg", 8},
                      NamedPicture{"JPEG written in capitals reads as BMP", "n.jpg", true, "N.JPG", -1},
                      NamedPicture{"another name altogether", "m.bmp", false, "n.bmp", 0}));

TEST(SkinLoad, ThumbMaskAndOwnersPicturesAreFoundIgnoringCase) {
    SkinFolder f;
    f.WriteFlat("n.bmp", 40, 20, kNormal);
    // Mask is written in capitals while the file on disk is lower case, and control S is 40 pixels
    // wide to hold a slider.
    f.WriteText("s.ini", "[SCREEN]\nNormal=n.bmp\nMask=MASK.bmp\n[BUTTONPOS]\na=S,0,0,40,8\nb=Slot,0,10,4,4\n");
    // This is the thumb picture's fixed name with different capitals.
    f.WriteFlat("Scroll_Arrow_Down.BMP", 4, 4, 0xFF00FF00);
    // An all-black mask is non-white everywhere, so a shaped region results.
    f.WriteFlat("mask.bmp", 40, 20, 0xFF000000);
    f.WriteFlat("pics/slot.bmp", 4, 4, 0xFF123456);
    FakeHost host;
    TSkin skin(f.Folder(), "s.ini", 0, 0, &host, nullptr, nullptr);
    skin.SetSlider("S", 0, 10, 0, false);
    EXPECT_FALSE(skin.FindControl("S")->ThumbArea.Rect.IsEmpty());  // the thumb picture was found
    EXPECT_TRUE(skin.SetWindowRegion(0xFFFFFF));
    skin.SetPictureSlot("Slot");
    // Slot covers x 0 to 4 and y 10 to 14, so pixel (1, 11) lies inside it and shows the picture.
    skin.ShowSlotPicture("Slot", f.Folder(), "Pics\\Slot.bmp");
    EXPECT_EQ(skin.BackBuffer()->Pixel(1, 11), 0xFF123456u);
    // All three state pictures are named with different capitals and slashes, yet each must be
    // found.
    skin.SetStatePictures("S", f.Folder(), "PICS\\SLOT.BMP", "pics/Slot.bmp", "Pics/slot.BMP", TRect{20, 10, 24, 14}, "");
    EXPECT_NE(skin.FindControl("S")->NormalPicture, nullptr);
}

}  // namespace
}  // namespace quelvard
