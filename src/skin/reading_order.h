// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading order of controls on a surface: top to bottom, then left to right. Controls whose
// vertical middle lies within the height of the first control of a line belong to that
// line (a spin box a few pixels higher than its slider reads after it, not before), and a
// line reads from left to right.

#include <vector>

#include "skin/hit_area.h"

namespace quelvard {

// The indices of rects in reading order.
std::vector<int> ReadingOrder(const std::vector<TRect>& rects);

}  // namespace quelvard
