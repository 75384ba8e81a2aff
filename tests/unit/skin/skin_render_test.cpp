// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing: state pictures, progress bars, captions, swatches, own pictures, masked copy.
#include <gtest/gtest.h>

#include "skin/pixel_ops.h"
#include "skin/skin.h"
#include "skin_fixture.h"

namespace quelvard {
namespace {

using namespace quelvard::testing;

// Gives each test a 120 by 40 surface through Make, with a flag that chooses whether a Disable
// picture exists. Tests read the back buffer with At and inspect the draws recorded by the
// painter. The flat fixture pictures kNormal, kOver, kDown and kDisable show which state picture
// each pixel came from. Parameterised suites cover caption dimming and progress bar fills, and the
// MaskedCopy tests call the copy function directly on small bitmaps.
class SkinRender : public SkinFixture {
protected:
    void Make(const std::vector<std::string>& lines, bool withDisable = true) {
        SkinFixture::Make(lines, 120, 40, withDisable);
    }
};

TEST_F(SkinRender, DisabledWithoutDisablePictureDrawsNormalEvenWhenHovered) {
    // Without a Disable picture, a disabled control falls back to Normal, and hovering does not
    // switch it to Over.
    Make({"Btn,10,10,10,10"}, false);
    skin->SetControlEnabled("Btn", false);
    skin->MouseUpdate(15, 15, false, true);
    EXPECT_EQ(At(15, 15), kNormal);
}

TEST_F(SkinRender, ABlockedSurfaceDrawsEveryControlDisabledAndKeepsTheirOwnStates) {
    Make({"Hovered,0,0,10,10", "Plain,20,0,10,10", "Off,40,0,10,10", "On,60,0,10,10"});
    skin->SetControlEnabled("Off", false);
    skin->SetControlChecked("On", true);
    // Hovering over "Hovered" before the block starts gives a state the block must hide and later
    // bring back.
    skin->MouseUpdate(5, 5, false, true);
    ASSERT_EQ(At(5, 5), kOver);
    const int shows = host.shows;

    skin->SetBlocked(true);
    EXPECT_GT(host.shows, shows);  // the window shows it at once
    EXPECT_EQ(At(5, 5), kDisable);
    EXPECT_EQ(At(25, 5), kDisable);
    EXPECT_EQ(At(45, 5), kDisable);
    // Blocking replaces only the enabled looks; the checked state keeps its Down picture.
    EXPECT_EQ(At(65, 5), kDown);  // a checked control still shows that it is checked
    EXPECT_TRUE(skin->FindControl("Plain")->Enabled);
    EXPECT_FALSE(skin->FindControl("Off")->Enabled);

    // A change made while blocked is kept and drawn blocked until the block ends.
    skin->SetControlEnabled("Off", true);
    // Enabling "Off" while the surface is blocked changes its state, but it is still drawn as
    // disabled.
    EXPECT_EQ(At(45, 5), kDisable);
    skin->SetControlEnabled("Plain", false);
    // Once the block ends, each control shows its own state: Hovered returns to Over, Plain is now
    // disabled, and Off is now Normal.
    skin->SetBlocked(false);
    EXPECT_EQ(At(5, 5), kOver);
    EXPECT_EQ(At(25, 5), kDisable);
    EXPECT_EQ(At(45, 5), kNormal);
}

TEST_F(SkinRender, ASurfaceBlockedWhileReleasedIsDrawnBlockedAtItsRestore) {
    Make({"Btn,0,0,10,10"});
    skin->ReleasePictures();
    // A block set while the pictures are released is remembered and applied when the buffer is
    // drawn at restore.
    skin->SetBlocked(true);
    skin->RestorePictures();
    EXPECT_EQ(At(5, 5), kDisable);
    skin->SetBlocked(false);
    EXPECT_EQ(At(5, 5), kNormal);
}

// The caption colours: a control that could be used but is not (or not now, while the
// surface is blocked) is dimmed halfway from what is drawn under its text towards its
// colour; labels and progress bars keep theirs.
struct CaptionCase {
    const char* what;
    bool disabled;  // the control's own state
    bool label;     // text that never reacts
    bool blocked;
    TColor expected;
};

class CaptionColour : public SkinRender, public ::testing::WithParamInterface<CaptionCase> {};

// kDisable is A0B0C0 (as a Windows colour C0B0A0), kNormal 102030 (302010).
constexpr TColor kWhite = 0xFFFFFF;
// Halfway from C0B0A0 to FFFFFF, with halves rounded down: C0+1F=DF, B0+27=D7, A0+2F=CF.
constexpr TColor kWhiteOverDisable = 0xDFD7CF;
// The same calculation from 302010: 30+67=97, 20+6F=8F, 10+77=87.
constexpr TColor kWhiteOverNormal = 0x978F87;

TEST_P(CaptionColour, IsDimmedOnlyForAControlThatCannotBeUsed) {
    const CaptionCase& c = GetParam();
    Make({"Btn,0,0,60,10"});
    // The arguments after the text are alignment 0 (centred), point size 8, the colour, the label
    // flag, the word-wrap flag and an empty rectangle.
    skin->SetControlText("Btn", u"New", 0, 8, static_cast<int>(kWhite), c.label, false, TRect{});
    if (c.disabled) skin->SetControlEnabled("Btn", false);
    if (c.blocked) skin->SetBlocked(true);
    painter.draws.clear();
    skin->RedrawAll();
    // A plain caption takes exactly one draw; it has no outline.
    ASSERT_EQ(painter.draws.size(), 1u);
    EXPECT_EQ(painter.draws[0].style.colour, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionColour,
    ::testing::Values(CaptionCase{"Enabled", false, false, false, kWhite},
                      CaptionCase{"Disabled", true, false, false, kWhiteOverDisable},
                      CaptionCase{"Label", false, true, false, kWhite},
                      CaptionCase{"Blocked", false, false, true, kWhiteOverDisable},
                      CaptionCase{"BlockedLabel", false, true, true, kWhite},
                      CaptionCase{"DisabledAndBlocked", true, false, true, kWhiteOverDisable}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.what); });

TEST_F(SkinRender, ADisabledCaptionIsDimmedAgainstWhatIsDrawnUnderIt) {
    Make({"Btn,0,0,60,10"}, false);  // no Disable picture: a disabled control shows Normal
    skin->SetControlText("Btn", u"New", 0, 8, static_cast<int>(kWhite), false, false, TRect{});
    skin->SetControlEnabled("Btn", false);
    ASSERT_FALSE(painter.draws.empty());
    // The dimmed colour is measured against the Normal picture, because that is what lies under
    // the text here.
    EXPECT_EQ(painter.draws.back().style.colour, kWhiteOverNormal);
}

TEST_F(SkinRender, AProgressBarsCaptionIsNeverDimmed) {
    Make({"P,0,0,100,20"});
    skin->SetProgress("P", 0, 100, 40, 0, true, false);
    skin->SetBlocked(true);
    painter.draws.clear();
    skin->RedrawAll();
    // A progress caption takes five draws: four outline copies and then the text, which is the
    // last draw.
    ASSERT_EQ(painter.draws.size(), 5u);
    EXPECT_EQ(painter.draws[4].style.colour, skin->FindControl("P")->TextColor);
}

struct ProgressCase {
    const char* what;
    const char* line;
    int min, max, value, mark;
    bool reversed;
    TRect filled;  // expected fill rectangle
    std::uint32_t fill;
    std::u16string caption;
};

class ProgressFill : public SkinRender, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressFill, FillsAndCaptions) {
    const ProgressCase& c = GetParam();
    Make({c.line});
    // Turned off so the painter leaves no pixels of its own in the bar, and every pixel is either
    // fill or Normal.
    painter.markPixels = false;
    skin->SetProgress("P", c.min, c.max, c.value, c.mark, true, c.reversed);
    skin->RedrawAll();
    const TSkinButton* p = skin->FindControl("P");
    EXPECT_EQ(p->Caption, c.caption);
    for (int y = p->Area.Rect.top; y < p->Area.Rect.bottom; ++y) {
        for (int x = p->Area.Rect.left; x < p->Area.Rect.right; ++x) {
            const bool in = x >= c.filled.left && x < c.filled.right && y >= c.filled.top && y < c.filled.bottom;
            ASSERT_EQ(At(x, y), in ? c.fill : kNormal) << c.what << " at " << x << "," << y;
        }
    }
}

// A bar taller than it is wide fills vertically. The fill length is the value's share of the bar;
// for example 25 of 100 on a 20-pixel bar fills 5 pixels, y 15 to 20. A negative value fills
// nothing and shows "?". A value above max fills the whole bar and shows 100%. A value at the mark
// is filled with the Down picture instead of Over.
INSTANTIATE_TEST_SUITE_P(
    Bars, ProgressFill,
    ::testing::Values(
        // 0..255 at 1: the fill is rounded up to 1% (one pixel of 100) while the caption says 0%.
        ProgressCase{"rounding", "P,0,0,100,4", 0, 255, 1, 0, false, {0, 0, 1, 4}, kOver, u"0%"},
        ProgressCase{"half", "P,0,0,100,4", 0, 100, 50, 0, false, {0, 0, 50, 4}, kOver, u"50%"},
        ProgressCase{"at the mark: Down", "P,0,0,100,4", 0, 100, 30, 30, false, {0, 0, 30, 4}, kDown, u"30%"},
        ProgressCase{"reversed fills from the right", "P,0,0,100,4", 0, 100, 25, 0, true, {75, 0, 100, 4}, kOver, u"25%"},
        ProgressCase{"vertical fills from the bottom", "P,0,0,4,20", 0, 100, 25, 0, false, {0, 15, 4, 20}, kOver, u"25%"},
        ProgressCase{"vertical reversed from the top", "P,0,0,4,20", 0, 100, 25, 0, true, {0, 0, 4, 5}, kOver, u"25%"},
        ProgressCase{"negative shows ?", "P,0,0,100,4", 0, 100, -5, 0, false, {0, 0, 0, 0}, kOver, u"?"},
        ProgressCase{"beyond max", "P,0,0,100,4", 0, 100, 500, 0, false, {0, 0, 100, 4}, kOver, u"100%"}));

TEST_F(SkinRender, ProgressCaptionIsOutlinedAndCentred) {
    Make({"P,0,0,100,20"});
    skin->SetProgress("P", 0, 100, 40, 0, true, false);
    skin->RedrawAll();
    ASSERT_EQ(painter.draws.size(), 5u);
    // "40%" measures 18 x 10: centred at (41, 5).
    const TRect centred{41, 5, 59, 15};
    EXPECT_EQ(painter.draws[4].rect, centred);
    EXPECT_TRUE(painter.draws[4].style.bold);
    EXPECT_EQ(painter.draws[4].style.pointSize, 8);
    EXPECT_EQ(painter.draws[0].rect, (TRect{40, 4, 58, 14}));
    EXPECT_EQ(painter.draws[2].rect, (TRect{42, 6, 60, 16}));
    const TColor text = skin->FindControl("P")->TextColor;
    // The outline uses the inverse of the text colour, so the caption stays readable over both
    // fill and background.
    EXPECT_EQ(painter.draws[0].style.colour, text ^ 0xFFFFFFu);
    EXPECT_EQ(painter.draws[4].style.colour, text);
}

TEST_F(SkinRender, WordWrappedCaptionIsCentredByItsHeight) {
    Make({"L,0,0,60,50"});
    // Three lines (27 characters, 9 per line in the 56 pixels after the left margin) in a
    // rectangle five lines high: the text starts one line down.
    skin->SetControlText("L", std::u16string(27, u'x'), -1, 9, 0x00FF00, false, true, TRect{});
    // The line height is set just before the redraw; the wrapped text is measured then, and the
    // vertical offset (50-30)/2 = 10 depends on it.
    painter.lineHeight = 10;
    skin->RedrawAll();
    ASSERT_EQ(painter.draws.size(), 1u);
    EXPECT_EQ(painter.draws[0].rect, (TRect{4, 10, 60, 50}));
    EXPECT_TRUE(painter.draws[0].format.wordWrap);
    EXPECT_EQ(painter.draws[0].format.align, TextAlign::Left);
    EXPECT_EQ(painter.draws[0].style.pointSize, 9);
}

TEST_F(SkinRender, OneLineCaptionAlignments) {
    Make({"L,0,0,60,10", "R,0,20,60,10", "C,0,30,60,10"});
    skin->SetControlText("L", u"a", -1, 8, -1, false, false, TRect{});
    skin->SetControlText("R", u"b", 1, 8, -1, false, false, TRect{});
    skin->SetControlText("C", u"c", 0, 8, -1, false, false, TRect{});
    skin->RedrawAll();
    ASSERT_EQ(painter.draws.size(), 3u);
    // Left-aligned text gets a 4-pixel left margin, right-aligned text a 4-pixel right margin
    // (60-4 = 56), and centred text uses the whole width.
    EXPECT_EQ(painter.draws[0].rect, (TRect{4, 0, 60, 10}));
    EXPECT_EQ(painter.draws[1].rect, (TRect{0, 20, 56, 30}));
    EXPECT_EQ(painter.draws[1].format.align, TextAlign::Right);
    EXPECT_EQ(painter.draws[2].rect, (TRect{0, 30, 60, 40}));
    EXPECT_TRUE(painter.draws[2].format.endEllipsis);
    EXPECT_TRUE(painter.draws[2].format.verticalCentre);
}

TEST_F(SkinRender, SwatchRecoloursNearWhiteArtAndAWhiteCaption) {
    TBitmap normal(120, 40, kNormal);
    normal.SetPixel(12, 12, PixelFromRgb(225, 230, 255));  // near white
    // A pixel is recoloured only if every channel is above 224. Here one channel is exactly 224,
    // so the pixel is kept.
    normal.SetPixel(13, 12, PixelFromRgb(224, 255, 255));  // one channel at 224: kept
    folder.WriteBitmap("n.bmp", normal);
    folder.WriteText("s.ini", "[SCREEN]\nNormal=n.bmp\n[BUTTONPOS]\na=Sw,10,10,10,10\n");
    Rebuild();
    skin->SetControlSwatch("Sw");
    skin->SetControlText("Sw", u"x", 0, 8, 0xFFFFFF, false, false, TRect{10, 15, 20, 20});
    // 0x0000FF as a Windows colour is pure red, which the buffer stores as 0xFFFF0000.
    skin->SetSwatchColor("Sw", 0x0000FF);  // red as a Windows colour
    EXPECT_EQ(At(12, 12), 0xFFFF0000u);
    EXPECT_EQ(At(13, 12), PixelFromRgb(224, 255, 255));
    EXPECT_EQ(At(15, 15), 0xFFFF0000u);  // the painter's white mark, recoloured
    EXPECT_EQ(At(15, 16), kNormal);
}

TEST_F(SkinRender, OwnPicturesFollowTheControlsState) {
    Make({"Btn,0,0,10,10", "Other,10,10,10,10"});
    folder.WriteFlat("pn.bmp", 8, 8, 0xFF000001);
    folder.WriteFlat("po.bmp", 8, 8, 0xFF000002);
    folder.WriteFlat("pd.bmp", 8, 8, 0xFF000003);
    // The pictures are 8 by 8 but are drawn into 40..44 by 20..24 with exclusive edges, so they
    // are cut to 4 by 4, and (44,24) stays Normal.
    skin->SetStatePictures("Btn", folder.Folder(), "pn.bmp", "po.bmp", "pd.bmp", TRect{40, 20, 44, 24}, "");
    skin->RedrawAll();
    EXPECT_EQ(At(40, 20), 0xFF000001u);
    EXPECT_EQ(At(43, 23), 0xFF000001u);
    EXPECT_EQ(At(44, 24), kNormal);
    skin->MouseUpdate(5, 5, false, true);
    EXPECT_EQ(At(41, 21), 0xFF000002u);
    // Pressing while hovered switches to the third picture, the Down one.
    skin->MouseUpdate(5, 5, true, true);
    EXPECT_EQ(At(41, 21), 0xFF000003u);
}

TEST_F(SkinRender, OwnPicturesNeedAllThreeStates) {
    Make({"Btn,0,0,10,10"});
    folder.WriteFlat("pn.bmp", 8, 8, 0xFF000001);
    folder.WriteFlat("pd.bmp", 8, 8, 0xFF000003);
    // One of the three files is missing, so none of the pictures is kept and the rectangle stays
    // empty.
    skin->SetStatePictures("Btn", folder.Folder(), "pn.bmp", "missing.bmp", "pd.bmp", TRect{40, 20, 44, 24}, "");
    const TSkinButton* b = skin->FindControl("Btn");
    EXPECT_TRUE(b->PictureRect.IsEmpty());
    EXPECT_EQ(b->NormalPicture, nullptr);
    EXPECT_EQ(b->DownPicture, nullptr);
}

TEST_F(SkinRender, OwnPicturesWithAMaskKeepTheWhiteOut) {
    Make({"Btn,0,0,10,10"});
    folder.WriteFlat("p.bmp", 4, 4, 0xFF000009);
    TBitmap mask(4, 4, 0xFFFFFFFF);
    mask.SetPixel(1, 1, 0xFF000000);
    folder.WriteBitmap("m.bmp", mask);
    // In the mask, white pixels are left undrawn and black ones are drawn; only the mask's (1,1)
    // is black, so only (41,21) takes the picture.
    skin->SetStatePictures("Btn", folder.Folder(), "p.bmp", "p.bmp", "p.bmp", TRect{40, 20, 44, 24}, "m.bmp");
    skin->RedrawAll();
    EXPECT_EQ(At(41, 21), 0xFF000009u);
    EXPECT_EQ(At(40, 20), kNormal);
}

TEST_F(SkinRender, LinkedAreaShowsTheSkinPicturesOfTheControlsState) {
    Make({"Btn,0,0,10,10", "Pic,40,20,10,10"});
    // Once linked, Pic no longer reacts on its own, and its rectangle shows Btn's state pictures.
    skin->LinkControlArea("Btn", "Pic");
    EXPECT_FALSE(skin->FindControl("Pic")->Live);
    skin->MouseUpdate(5, 5, false, true);
    EXPECT_EQ(At(45, 25), kOver);
    // Linking to an unknown name leaves the earlier link in place.
    skin->LinkControlArea("Btn", "Nobody");
    EXPECT_EQ(skin->FindControl("Btn")->PictureRect, (TRect{40, 20, 50, 30}));
}

TEST_F(SkinRender, SlotPictureBecomesPartOfTheBaseLook) {
    Make({"Slot,10,10,6,6", "Btn,10,10,6,6"});
    folder.WriteFlat("pic.bmp", 20, 20, 0xFF123456);
    skin->SetPictureSlot("Slot");
    // The 20 by 20 picture goes into the slot's 6 by 6 area, x and y 10 to 16.
    skin->ShowSlotPicture("Slot", folder.Folder(), "pic.bmp");
    EXPECT_EQ(At(15, 15), 0xFF123456u);
    EXPECT_EQ(At(16, 16), kNormal);  // cut at the slot's size
    skin->MouseUpdate(12, 12, false, true);
    // Moving away redraws Btn from Normal, and the slot picture is part of Normal, so it stays.
    skin->MouseUpdate(50, 35, false, true);  // Btn drawn from Normal again: the picture stays
    EXPECT_EQ(At(12, 12), 0xFF123456u);
    const int shows = host.shows;
    skin->ShowSlotPicture("Btn", folder.Folder(), "pic.bmp");  // not a slot: nothing
    skin->ShowSlotPicture("Slot", folder.Folder(), "missing.bmp");
    EXPECT_EQ(host.shows, shows);
}

TEST_F(SkinRender, SliderFillsFromDownUpToTheThumbCentreAndDrawsTheThumb) {
    Make({"S,0,20,50,8"});
    TBitmap thumb(4, 4, PixelFromRgb(255, 0, 255));
    // The magenta pixels are transparent; only the pixel at (2,1) is drawn, and it lands at
    // (28,21).
    thumb.SetPixel(2, 1, 0xFF00FF00);
    folder.WriteBitmap("scroll_arrow_down.bmp", thumb);
    Rebuild();
    skin->SetSlider("S", 0, 9, 5, false);
    skin->RedrawAll();
    // Thumb at (26,20)-(30,24); fill up to its centre x 28.
    EXPECT_EQ(At(27, 26), kDown);
    // The fill stops before the thumb's centre at x 28, so it covers x 0 to 27.
    EXPECT_EQ(At(28, 26), kNormal);
    EXPECT_EQ(At(28, 21), 0xFF00FF00u);  // the thumb's own pixel
    EXPECT_EQ(At(27, 22), kDown);        // transparent thumb pixel: the fill shows through
}

TEST_F(SkinRender, RoundSliderLightsTheArcAndDrawsTheNeedle) {
    // Ring 10..20 around (30,20), sector from the left (180) clockwise to the right (360).
    Make({"K,10,0,41,40,30,20,20,10,10,20,50,20"});
    // With no thumb picture, the thumb is empty: there is no lit arc and no needle.
    skin->SetSlider("K", 0, 10, 10, false);  // no thumb picture: placed by value only
    skin->RedrawAll();
    // Without a thumb picture the thumb is empty: no fill, no needle beyond the centre.
    EXPECT_EQ(At(15, 10), kNormal);

    TBitmap thumb(2, 2, PixelFromRgb(255, 0, 255));
    folder.WriteBitmap("scroll_arrow_down.bmp", thumb);
    Rebuild();
    // 0x00C8C8C8 is grey 200 in every channel, the needle colour checked below.
    skin->SetControlColors("K", 0, 0x00C8C8C8, false);
    skin->SetSlider("K", 0, 10, 5, false);  // half: up to straight up
    skin->RedrawAll();
    // (15,10) is 15 left of and 10 above the centre, about 18 pixels away, which is inside the
    // ring of radius 10 to 20 and in the lit first half of the sector.
    EXPECT_EQ(At(15, 10), kDown);   // upper left quadrant lit
    EXPECT_EQ(At(45, 10), kNormal); // upper right not yet
    // (30,15) is 5 pixels straight above the centre, on the needle; (30,25) below the centre is
    // not.
    EXPECT_EQ(At(30, 15), PixelFromRgb(200, 200, 200));  // the needle towards the thumb
    EXPECT_EQ(At(30, 25), kNormal);
}

TEST(MaskedCopy, ClipsAtTheBufferAndSourceEdges) {
    TBitmap dst(5, 5, kNormal);
    TBitmap src(3, 3, 0xFF0000AA);
    src.SetPixel(0, 0, 0xFFFFFFFF);  // transparent
    // The rectangle runs past the 5 by 5 buffer, so only dst (3..4, 3..4) is written; src (0,0) is
    // white, so dst (3,3) keeps Normal.
    MaskedCopy(dst, src, TRect{3, 3, 6, 6}, 0xFFFFFF, nullptr);  // half outside
    EXPECT_EQ(dst.Pixel(3, 3), kNormal);
    EXPECT_EQ(dst.Pixel(4, 4), 0xFF0000AAu);
    // When clipped at the top left, the source offset is kept: dst (0,0) is taken from src (2,2).
    MaskedCopy(dst, src, TRect{-2, -2, 1, 1}, 0xFFFFFF, nullptr);
    EXPECT_EQ(dst.Pixel(0, 0), 0xFF0000AAu);
    TBitmap wide(5, 5, kNormal);
    // The rectangle is larger than the source, so only the source's 3 by 3 pixels are copied and
    // the rest stays untouched.
    MaskedCopy(wide, src, TRect{0, 0, 5, 5}, 0xFFFFFF, nullptr);  // rectangle larger than source
    EXPECT_EQ(wide.Pixel(2, 2), 0xFF0000AAu);
    EXPECT_EQ(wide.Pixel(3, 3), kNormal);
}

TEST(MaskedCopy, SourceOfTheBuffersSizeIsReadAtTheSameCoordinates) {
    TBitmap dst(4, 4, kNormal);
    TBitmap src(4, 4, 0xFF0000AA);
    src.SetPixel(2, 2, 0xFF0000BB);
    TBitmap mask(2, 2, 0xFF000000);
    mask.SetPixel(1, 0, 0xFFFFFFFF);
    // When source and buffer are the same size, the source is read at the buffer's own
    // coordinates, while the mask is read relative to the rectangle: mask (1,0) is white, so dst
    // (3,2) keeps Normal.
    MaskedCopy(dst, src, TRect{2, 2, 4, 4}, 0xFFFFFF, &mask);
    EXPECT_EQ(dst.Pixel(2, 2), 0xFF0000BBu);
    EXPECT_EQ(dst.Pixel(3, 2), kNormal);  // masked out by the mask's (1,0)
    EXPECT_EQ(dst.Pixel(3, 3), 0xFF0000AAu);
}

}  // namespace
}  // namespace quelvard
