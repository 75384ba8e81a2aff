// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/progress_control.h"

#include <algorithm>

#include "core/utf_text.h"

namespace quelvard {

namespace {
long long Clamped(const TSkinButton& c) {
    long long v = c.ProgressValue;
    if (v < c.ProgressMin) v = c.ProgressMin;
    // When min exceeds max this test runs last, so max wins.
    if (v > c.ProgressMax) v = c.ProgressMax;
    return v;
}
long long Range(const TSkinButton& c) {
    // The range is at least 1, so min == max or max < min never divides by zero. long long keeps
    // max - min of extreme ints from overflowing.
    return std::max(1LL, static_cast<long long>(c.ProgressMax) - c.ProgressMin);
}
}  // namespace

int ProgressPercent(const TSkinButton& c) {
    // The raw value is tested before clamping, so any negative value gives -1, even inside a
    // negative range.
    if (c.ProgressValue < 0) return -1;
    // Rounded down: min 0, max 3, value 1 gives 100 / 3 = 33.
    return static_cast<int>(std::clamp((Clamped(c) - c.ProgressMin) * 100 / Range(c), 0LL, 100LL));
}

std::u16string ProgressCaption(const TSkinButton& c) {
    if (!c.ProgressShowsText) return {};
    const int p = ProgressPercent(c);
    if (p < 0) return u"?";
    return Utf8ToUtf16(std::to_string(p) + "%");
}

int ProgressFillPercent(const TSkinButton& c) {
    const long long range = Range(c);
    // Rounded up: the same bar gives (100 + 2) / 3 = 34, so any progress above min fills at least
    // 1%.
    const long long p = ((Clamped(c) - c.ProgressMin) * 100 + range - 1) / range;
    return static_cast<int>(std::clamp(p, 0LL, 100LL));
}

TRect ProgressFillRect(const TSkinButton& c, int p) {
    TRect f = c.Area.Rect;
    const int w = f.Width(), h = f.Height();
    // The shape decides the direction; a square bar counts as horizontal.
    if (w < h) {
        // u is the unfilled length, rounded down, which leaves the filled part rounded up. For
        // example, width 50 at 33% gives u = 67 * 50 / 100 = 33, a fill of 17.
        const int u = static_cast<int>((100LL - p) * h / 100);
        // Moving top down leaves the filled part at the bottom; reversed, moving bottom up fills
        // from the top.
        if (c.ProgressReversed) f.bottom -= u; else f.top += u;
    } else {
        const int u = static_cast<int>((100LL - p) * w / 100);
        if (c.ProgressReversed) f.left += u; else f.right -= u;
    }
    return f;
}

}  // namespace quelvard
