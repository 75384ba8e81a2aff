// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_placement.h"

#include <algorithm>

namespace quelvard {

PixelPoint PlaceWindow(const PixelRect& available, const PixelRect& wanted, const PixelRect& closeControl) {
    const int width = std::max(0, wanted.Width()), height = std::max(0, wanted.Height());
    PixelPoint at{wanted.left, wanted.top};
    if (width <= available.Width()) {
        at.x = std::clamp(wanted.left, available.left, available.right - width);
    } else {
        // Between covering the area's width and keeping the close control inside it; a
        // close control wider than the area keeps its right end.
        const PixelRect close = closeControl.IsEmpty() ? PixelRect{width - 1, 0, width, 1} : closeControl;
        const int high = std::min(available.left, available.right - close.right);
        const int low = std::max(available.right - width, available.left - close.left);
        at.x = low <= high ? std::clamp(wanted.left, low, high) : high;
    }
    if (height <= available.Height()) {
        at.y = std::clamp(wanted.top, available.top, available.bottom - height);
    } else {
        at.y = available.top;
    }
    return at;
}

}  // namespace quelvard
