// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt text painter draws straight into a pixel buffer it does not own, in the colour,
// alignment and format asked, and measures what it would draw.

#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

#include "platform/qt/qt_text_painter.h"

namespace quelvard {
namespace {

// Fixture that gives each test a 200 by 40 buffer of opaque black pixels that it owns, and a view
// over that buffer for the painter to draw into, so a test can read back exactly what was drawn.
class TextPainterTest : public ::testing::Test {
protected:
    // The view is set in the body, after the vector is built, so it points at the vector's
    // storage. The tests only refill the vector with std::fill and never resize it, so that
    // pointer stays valid.
    TextPainterTest() : pixels_(kW * kH, kBack) {
        // The stride is in bytes, four for each 32-bit pixel, which makes one row kW * 4 bytes
        // long.
        view_ = {pixels_.data(), kW, kH, kW * 4};
    }
    // Columns [first, last] that hold a pixel different from the background.
    std::pair<int, int> InkColumns() const {
        // If nothing was drawn, the pair stays (200, -1), so a result with first greater than last
        // means the buffer holds no ink.
        int first = kW, last = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (pixels_[y * kW + x] != kBack) first = std::min(first, x), last = std::max(last, x);
        return {first, last};
    }
    static constexpr int kW = 200, kH = 40;
    static constexpr std::uint32_t kBack = 0xFF000000;
    std::vector<std::uint32_t> pixels_;
    PixelBufferView view_;
    QtTextPainter painter_;
};

// Any one pixel of exactly opaque red is enough, so softened edges in other shades neither help
// nor hurt the check.
TEST_F(TextPainterTest, DrawsInTheGivenColourIntoTheBuffer) {
    painter_.DrawText(view_, u"WWW", {0, 0, kW, kH}, {TextAlign::Left, true}, {12, true, 0x0000FF});
    bool red = false;
    for (std::uint32_t p : pixels_) red = red || p == 0xFFFF0000;  // Windows 0x0000FF is red
    EXPECT_TRUE(red);
}

// The buffer is refilled before each alignment, so each InkColumns call sees only that one
// drawing.
TEST_F(TextPainterTest, AlignsLeftCentreAndRight) {
    const PixelRect rect{0, 0, kW, kH};
    painter_.DrawText(view_, u"Ab", rect, {TextAlign::Left, true}, {8, false, 0xFFFFFF});
    const auto left = InkColumns();
    std::fill(pixels_.begin(), pixels_.end(), kBack);
    painter_.DrawText(view_, u"Ab", rect, {TextAlign::Right, true}, {8, false, 0xFFFFFF});
    const auto right = InkColumns();
    std::fill(pixels_.begin(), pixels_.end(), kBack);
    painter_.DrawText(view_, u"Ab", rect, {TextAlign::Centre, true}, {8, false, 0xFFFFFF});
    const auto centre = InkColumns();
    // Left ink starts in the first three columns, and right ink ends past column 196. The centred
    // ink's midpoint must lie within three pixels of column 100.
    EXPECT_LT(left.first, 3);
    EXPECT_GT(right.second, kW - 4);
    EXPECT_NEAR((centre.first + centre.second) / 2.0, kW / 2.0, 3);
}

// The narrow rectangle spans columns 10 to 70, 60 pixels wide. Turning the ellipsis off makes the
// measured width go past 60, which shows that the fit comes from the ellipsis cut.
TEST_F(TextPainterTest, CutsALongLineWithAnEllipsis) {
    const std::u16string text = u"A caption that is far too long for its control";
    const PixelRect narrow{10, 0, 70, kH};
    TextFormat format{TextAlign::Left, true, false, true};
    const PixelRect measured = painter_.MeasureText(text, narrow, format, {8, false, 0});
    EXPECT_LE(measured.Width(), narrow.Width());
    painter_.DrawText(view_, text, narrow, format, {8, false, 0xFFFFFF});
    EXPECT_LE(InkColumns().second, narrow.right);
    format.endEllipsis = false;
    EXPECT_GT(painter_.MeasureText(text, narrow, format, {8, false, 0}).Width(), narrow.Width());
}

// Each line is at most 60 pixels wide, so the seven words must take at least three lines of the
// height of "one".
TEST_F(TextPainterTest, WrapsWordsIntoTheRectangleWidth) {
    const std::u16string text = u"one two three four five six seven";
    const TextFormat wrap{TextAlign::Left, false, true, false};
    const PixelRect one = painter_.MeasureText(u"one", {0, 0, 60, kH}, wrap, {8, false, 0});
    const PixelRect many = painter_.MeasureText(text, {0, 0, 60, kH}, wrap, {8, false, 0});
    EXPECT_EQ(many.left, 0);
    EXPECT_LE(many.Width(), 60);
    EXPECT_GE(many.Height(), 3 * one.Height());
}

// The rectangle is wide enough for "a b" on one line, so the second line can only come from the
// explicit line break.
TEST_F(TextPainterTest, ALineBreakStartsANewWrappedLine) {
    const TextFormat wrap{TextAlign::Left, false, true, false};
    const PixelRect one = painter_.MeasureText(u"a b", {0, 0, kW, kH}, wrap, {8, false, 0});
    const PixelRect two = painter_.MeasureText(u"a\r\nb", {0, 0, kW, kH}, wrap, {8, false, 0});
    EXPECT_EQ(two.Height(), 2 * one.Height());
}

// A 40-pixel column is narrower than the word, so the word has to break inside it.
TEST_F(TextPainterTest, AWordWiderThanTheLineIsBrokenInsideIt) {
    const TextFormat wrap{TextAlign::Left, false, true, false};
    const PixelRect rect{0, 0, 40, kH};
    const PixelRect measured = painter_.MeasureText(u"Unbreakablewordwithoutblanks", rect, wrap, {8, false, 0});
    EXPECT_LE(measured.Width(), rect.Width());
    painter_.DrawText(view_, u"Unbreakablewordwithoutblanks", rect, wrap, {8, false, 0xFFFFFF});
    EXPECT_LE(InkColumns().second, rect.right);
}

// Pixel size is the point size times 96/72, rounded: 8 gives 10.67, rounded to 11, and 14 gives
// 18.67, rounded to 19.
TEST_F(TextPainterTest, PointSizesAreAt96DotsPerInch) {
    EXPECT_EQ(painter_.FontFor({8, false, 0}).pixelSize(), 11);
    EXPECT_EQ(painter_.FontFor({14, true, 0}).pixelSize(), 19);
}

TEST_F(TextPainterTest, ChineseTextIsDrawnThroughTheFallbackFont) {
    // Without a font for it the character would be a hollow box; the glyph of "middle"
    // has its vertical stroke through the centre of its ink.
    painter_.DrawText(view_, u"\u4E2D", {0, 0, kW, kH}, {TextAlign::Left, true}, {20, false, 0xFFFFFF});
    // The ink's rows are found the same way InkColumns finds its columns.
    int top = kH, bottom = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (pixels_[y * kW + x] != kBack) top = std::min(top, y), bottom = std::max(bottom, y);
    const auto [first, last] = InkColumns();
    // Ink wider than 8 pixels rules out a thin or empty glyph.
    ASSERT_GT(last - first, 8);
    const int cx = (first + last) / 2, cy = (top + bottom) / 2;
    bool inkAtCentre = false;
    // Three neighbouring columns are sampled, so a stroke one pixel off the centre column still
    // counts.
    for (int dx = -1; dx <= 1; ++dx) inkAtCentre = inkAtCentre || pixels_[(cy + 3) * kW + cx + dx] != kBack;
    EXPECT_TRUE(inkAtCentre);
}

}  // namespace
}  // namespace quelvard
