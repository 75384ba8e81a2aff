// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard focus mark: a frame two pixels wide just inside a control's rectangle, in
// the skin's accent colour (the highlight of the control's popup-menu colours, the colour
// its hover paints most: menu_colors.h), or in its complement where that colour would not
// show against the control's own background.

#include "skin/bitmap.h"
#include "skin/hit_area.h"

namespace quelvard {

inline constexpr int kFocusMarkWidth = 2;

// Draws the frame into dst, clipped to dst.
void DrawFocusMark(TBitmap& dst, const TRect& r, TColor colour);

// The mark's colour for a control whose menu colours are accent on background: the accent,
// unless it is too close to the background to be seen (sum of channel differences below
// 96), then black or white, whichever reads on the background.
TColor FocusMarkColour(TColor accent, TColor background);

}  // namespace quelvard
