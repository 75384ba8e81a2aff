// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/spin_control.h"

#include <string>

#include "core/utf_text.h"

namespace quelvard {

// The text area ends 16 pixels from the right, and both buttons are 15 wide at the right edge.
// This leaves one pixel column between the text and the buttons.
void MakeSpin(TSkinButton& c, int min, int max, int value, bool showNumber, std::u16string_view text) {
    c.Kind = TControlKind::SpinBox;
    c.SpinMin = min;
    c.SpinMax = max;
    c.SpinShowsNumber = showNumber;
    c.SpinTextArea = c.Area;
    c.SpinUpArea = c.Area;
    c.SpinDownArea = c.Area;
    const TRect r = c.Area.Rect;
    // For example, top 0 and bottom 21 give mid 11. The up button spans rows 0..11 and the down
    // button starts at row 12.
    const int mid = r.bottom - (r.bottom - r.top) / 2;
    c.SpinTextArea.Rect.right = r.right - 16;
    c.SpinUpArea.Rect = TRect{r.right - 15, r.top, r.right, mid};
    c.SpinDownArea.Rect = TRect{r.right - 15, mid + 1, r.right, r.bottom};
    SetSpinValueOf(c, value, text);
}

void SetSpinValueOf(TSkinButton& c, int value, std::u16string_view text) {
    if (value < c.SpinMin) {
        value = c.SpinMin;
    } else if (value > c.SpinMax) {
        value = c.SpinMax;
    }
    c.SpinValue = value;
    // The caption is either the number or the given text.
    c.Caption = c.SpinShowsNumber ? Utf8ToUtf16(std::to_string(value)) : std::u16string(text);
}

bool StepSpin(TSkinButton& c, int step) {
    const long long next = static_cast<long long>(c.SpinValue) + step;
    // The sum is taken in long long, so it cannot overflow int. A step leaving the range is
    // refused, not clamped: value 9 with max 10 and step 5 returns false. Because u"" is passed, a
    // spin that does not show its number gets an empty caption after a step.
    if (next > c.SpinMax || next < c.SpinMin) return false;
    SetSpinValueOf(c, static_cast<int>(next), u"");
    return true;
}

}  // namespace quelvard
