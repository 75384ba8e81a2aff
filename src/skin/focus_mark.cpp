// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/focus_mark.h"

#include <algorithm>
#include <cstdlib>

#include "skin/menu_colors.h"

namespace quelvard {

void DrawFocusMark(TBitmap& dst, const TRect& r, TColor colour) {
    const std::uint32_t pixel = PixelFromColor(colour);
    const int left = std::max(r.left, 0), right = std::min(r.right, dst.Width());
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, dst.Height());
    for (int y = top; y < bottom; ++y) {
        // The edge tests use the unclipped r, so a frame side lying outside dst is not drawn, and
        // a rectangle four or fewer pixels across is filled solid.
        const bool edgeRow = y < r.top + kFocusMarkWidth || y >= r.bottom - kFocusMarkWidth;
        std::uint32_t* row = dst.Row(y);
        for (int x = left; x < right; ++x) {
            if (edgeRow || x < r.left + kFocusMarkWidth || x >= r.right - kFocusMarkWidth) row[x] = pixel;
        }
    }
}

TColor FocusMarkColour(TColor accent, TColor background) {
    int distance = 0;
    // Sums the absolute differences over the low three bytes; 0x3050A0 against 0x2040A0 gives 16 +
    // 16 + 0 = 32, too close, so the text colour on the background is used.
    for (int shift = 0; shift <= 16; shift += 8)
        distance += std::abs(static_cast<int>((accent >> shift) & 0xFF) - static_cast<int>((background >> shift) & 0xFF));
    return distance < 96 ? TextColorOn(background) : accent;
}

}  // namespace quelvard
