// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's shape from its mask picture: every pixel that is not the transparent colour
// belongs to the window.

#include <vector>

#include "skin/bitmap.h"
#include "skin/hit_area.h"

namespace quelvard {

// One rectangle, one pixel high, per maximal run of pixels that differ from transparent,
// rows top to bottom, runs left to right (a run that reaches the right edge includes the
// last column).
std::vector<TRect> MaskRegion(const TBitmap& mask, TColor transparent);

}  // namespace quelvard
