// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Spin boxes (kind 3): a number field with an up and a down arrow at the right edge.

#include <string_view>

#include "skin/skin_button.h"

namespace quelvard {

// Makes c a spin box: the number field and the two arrows are cut from the control's
// rectangle (arrows 15 pixels wide at the right edge, up in the upper half), then the value
// is set.
void MakeSpin(TSkinButton& c, int min, int max, int value, bool showNumber, std::u16string_view text);

// Clamps and stores the value; the caption becomes the number, or text when the spin box
// does not show its number.
void SetSpinValueOf(TSkinButton& c, int value, std::u16string_view text);

// One arrow step (+1 or -1) within the range; true when the value changed.
bool StepSpin(TSkinButton& c, int step);

}  // namespace quelvard
