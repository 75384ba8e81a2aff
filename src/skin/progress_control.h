// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Progress bars (kind 5): a bar filled from the Down picture (at or below its mark) or the
// Over picture (above it), with an optional percentage caption.

#include <string>

#include "skin/skin_button.h"

namespace quelvard {

// The caption: empty when the bar shows no text, "?" for a negative value, else the
// percentage rounded down ("37%").
std::u16string ProgressCaption(const TSkinButton& c);

// The percentage the caption shows (rounded down, 0..100); -1 for a negative value.
int ProgressPercent(const TSkinButton& c);

// The fill percentage, rounded up, 0..100.
int ProgressFillPercent(const TSkinButton& c);

// The filled part of the bar's rectangle for fill percentage p: from the left (or the
// right when reversed); a bar taller than wide fills from the bottom (or the top).
TRect ProgressFillRect(const TSkinButton& c, int p);

}  // namespace quelvard
