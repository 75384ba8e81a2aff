// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of a menu under a skinned control, taken from the control's pictures.
#include "skin/menu_colors.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "skin/skin.h"
#include "skin_fixture.h"

namespace quelvard {
namespace {

using namespace quelvard::testing;

// Packs red into the low byte, green into bits 8–15 and blue into bits 16–23, the layout in which
// the expected TColor values below are written.
constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) { return r | g << 8 | b << 16; }

// Converts such a colour into a bitmap pixel for SetPixel and the TBitmap constructors.
std::uint32_t Px(TColor c) { return PixelFromColor(c); }

// The control of every case: 20 x 10 at (10, 5) on 40 x 20 pictures.
const TRect kControl{10, 5, 30, 15};

// Paints a half-open rectangle, left and top included, right and bottom excluded. kControl thus
// covers 20 × 10 = 200 pixels.
void Fill(TBitmap& picture, const TRect& r, TColor c) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) picture.SetPixel(x, y, Px(c));
}

// paint draws into the three state pictures, and withOver and withDown decide whether Over and
// Down are passed or left null. background and highlight are the colours MenuColorsOf must return.
struct ColorCase {
    const char* what;
    std::function<void(TBitmap& normal, TBitmap& over, TBitmap& down)> paint;
    bool withOver, withDown;
    TColor background, highlight;
};

// Each case checks which colours MenuColorsOf picks from inside kControl only. The background is
// the dominant colour of the normal picture, not its border or artwork. The highlight comes from
// the hover picture, then the Down picture, and lastly from the background moved a third of the
// way towards its text colour.
TEST(MenuColors, BackgroundAndHighlightFollowTheControlsPictures) {
    const TColor beige = Rgb(0xF0, 0xE8, 0xD0), navy = Rgb(0x10, 0x20, 0x50), green = Rgb(0x20, 0xA0, 0x40);
    const TColor grey = Rgb(0x40, 0x40, 0x40), lighter = Rgb(0x58, 0x58, 0x58), red = Rgb(0xFF, 0x3D, 0x57);
    // The rows walk the highlight rules in turn. A hover that only lightens still counts. A
    // saturated accent of 20 pixels beats 180 slightly lighter ones. A change of 8 in two channels
    // counts as noise, so Down decides. With neither picture, the background alone decides.
    const ColorCase cases[] = {
        {"flat pictures",
         [&](TBitmap& n, TBitmap& o, TBitmap&) {
             Fill(n, kControl, beige);
             Fill(o, kControl, green);
         },
         true, true, beige, green},
        {"only the control's own rectangle counts",
         [&](TBitmap& n, TBitmap& o, TBitmap&) {
             Fill(n, {0, 0, 40, 20}, red);  // the surface around it
             Fill(o, {0, 0, 40, 20}, navy);
             Fill(n, kControl, beige);
             Fill(o, kControl, green);
         },
         true, true, beige, green},
        {"a caption and a border in the picture do not tint the background",
         [&](TBitmap& n, TBitmap& o, TBitmap&) {
             Fill(n, kControl, navy);
             Fill(n, {10, 5, 30, 6}, beige);   // top border
             Fill(n, {12, 8, 18, 12}, beige);  // artwork text
             o = n;
             Fill(o, {10, 5, 12, 15}, green);  // the hover's accent bar
         },
         true, true, navy, green},
        {"a coloured accent wins over a larger lightened area",
         [&](TBitmap& n, TBitmap& o, TBitmap&) {
             Fill(n, kControl, grey);
             Fill(o, kControl, lighter);        // 180 pixels a little lighter
             Fill(o, {10, 5, 12, 15}, red);     // 20 pixels of accent
         },
         true, true, grey, red},
        {"a hover that only lightens gives the lighter colour",
         [&](TBitmap& n, TBitmap& o, TBitmap&) {
             Fill(n, kControl, grey);
             Fill(o, kControl, lighter);
         },
         true, true, grey, lighter},
        {"changes within the noise tolerance are no hover",
         [&](TBitmap& n, TBitmap& o, TBitmap& d) {
             Fill(n, kControl, grey);
             Fill(o, kControl, Rgb(0x48, 0x38, 0x40));  // 8 off in red and green
             Fill(d, kControl, green);
         },
         true, true, grey, green},
        {"without an Over picture the Down picture",
         [&](TBitmap& n, TBitmap&, TBitmap& d) {
             Fill(n, kControl, beige);
             Fill(d, kControl, navy);
         },
         false, true, beige, navy},
        {"neither: the background a third towards its text",
         [&](TBitmap& n, TBitmap&, TBitmap&) { Fill(n, kControl, Rgb(0x30, 0x30, 0x30)); }, false, false,
         Rgb(0x30, 0x30, 0x30), Rgb(0x74, 0x74, 0x74)},
    };
    // Pictures are built anew for every case so one painting never leaks into the next.
    // SCOPED_TRACE tags any failure with the case label.
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.what);
        TBitmap normal(40, 20), over(40, 20), down(40, 20);
        c.paint(normal, over, down);
        // A picture switched off by withOver or withDown is passed as null even though paint may
        // have drawn on it.
        const MenuColors colors =
            MenuColorsOf(&normal, c.withOver ? &over : nullptr, c.withDown ? &down : nullptr, kControl);
        EXPECT_EQ(colors.Background, c.background) << std::hex << colors.Background;
        EXPECT_EQ(colors.Highlight, c.highlight) << std::hex << colors.Highlight;
    }
}

// White text is expected on the dark grounds here, on the saturated red and on pure blue; black on
// the light ones, including the light green. With a light picture and no hover, each derived
// colour moves towards black: the edge 25 %, disabled text 40 % and the highlight a third.
TEST(MenuColors, TextReadsOnItsGround) {
    const std::pair<TColor, TColor> cases[] = {
        {Rgb(0, 0, 0), 0xFFFFFF},          {Rgb(0x1A, 0x1E, 0x26), 0xFFFFFF}, {Rgb(0xFF, 0x3D, 0x57), 0xFFFFFF},
        {Rgb(0xF0, 0xE8, 0xD0), 0x000000}, {Rgb(0xFF, 0xFF, 0xFF), 0x000000}, {Rgb(0x40, 0xE0, 0x60), 0x000000},
        {Rgb(0x00, 0x00, 0xFF), 0xFFFFFF},
    };
    for (const auto& [ground, text] : cases) EXPECT_EQ(TextColorOn(ground), text) << std::hex << ground;

    // Every pixel starts as light grey, so the control's rectangle is uniform.
    TBitmap light(40, 20, Px(Rgb(0xF0, 0xF0, 0xF0)));
    const MenuColors colors = MenuColorsOf(&light, nullptr, nullptr, kControl);
    EXPECT_EQ(colors.Text, 0x000000u);
    EXPECT_EQ(colors.Edge, Rgb(0xB4, 0xB4, 0xB4));          // 25 % towards black
    EXPECT_EQ(colors.DisabledText, Rgb(0x90, 0x90, 0x90));  // 40 % towards black
    EXPECT_EQ(colors.Highlight, Rgb(0xA1, 0xA1, 0xA1));     // no hover: a third towards black
    EXPECT_EQ(colors.HighlightedText, 0x000000u);
}

// With no normal picture, or with a control rectangle reaching past a 5 × 5 picture, the
// background falls back to white and the text to black.
TEST(MenuColors, WithoutPicturesOrOutsideThemTheGroundIsWhite) {
    const MenuColors none = MenuColorsOf(nullptr, nullptr, nullptr, kControl);
    EXPECT_EQ(none.Background, 0xFFFFFFu);
    EXPECT_EQ(none.Text, 0u);
    TBitmap small(5, 5, Px(Rgb(1, 2, 3)));
    EXPECT_EQ(MenuColorsOf(&small, &small, nullptr, kControl).Background, 0xFFFFFFu);  // rect past the picture
}

// From a skin: its own pictures at the control's rectangle.
TEST(MenuColors, ASkinsControlGivesItsColours) {
    // The normal picture is beige above y=10 and navy below, while the over picture is green
    // throughout. Control lines give x,y,w,h, so Top spans y 0–10 and Bottom y 10–20.
    // MenuColorsFor must therefore read each control's own half of the skin's loaded pictures.
    SkinFolder f;
    TBitmap normal(40, 20, Px(Rgb(0xF0, 0xE8, 0xD0))), over(40, 20, Px(Rgb(0x20, 0xA0, 0x40)));
    Fill(normal, {0, 10, 40, 20}, Rgb(0x10, 0x20, 0x50));
    f.WriteBitmap("n.bmp", normal);
    f.WriteBitmap("o.bmp", over);
    f.WriteText("s.ini", "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\n[BUTTONPOS]\na=Top,0,0,40,10\nb=Bottom,0,10,40,10\n");
    const TSkin skin(f.Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    const MenuColors top = MenuColorsFor(skin, *skin.FindControl("Top"));
    const MenuColors bottom = MenuColorsFor(skin, *skin.FindControl("Bottom"));
    EXPECT_EQ(top.Background, Rgb(0xF0, 0xE8, 0xD0));
    EXPECT_EQ(bottom.Background, Rgb(0x10, 0x20, 0x50));
    // The hover picture is uniform green across Top's rectangle, so green is the changed colour
    // that becomes the highlight.
    EXPECT_EQ(top.Highlight, Rgb(0x20, 0xA0, 0x40));
    // Black text is expected on Top's beige ground and white on Bottom's navy.
    EXPECT_EQ(top.Text, 0u);
    EXPECT_EQ(bottom.Text, 0xFFFFFFu);
}

}  // namespace
}  // namespace quelvard
