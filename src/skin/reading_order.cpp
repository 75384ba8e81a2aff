// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/reading_order.h"

#include <algorithm>
#include <numeric>

namespace quelvard {

std::vector<int> ReadingOrder(const std::vector<TRect>& rects) {
    std::vector<int> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    // The first order is by top edge, then by left edge. The stable sort keeps equal rectangles in
    // index order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const TRect &ra = rects[static_cast<std::size_t>(a)], &rb = rects[static_cast<std::size_t>(b)];
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    // Cut into lines, each led by its topmost control; sort each line by its left edges.
    auto lineStart = order.begin();
    while (lineStart != order.end()) {
        const TRect& lead = rects[static_cast<std::size_t>(*lineStart)];
        // A line ends at the first later control whose vertical middle falls outside the lead's
        // [top, bottom). The max gives a lead of zero height a band of one pixel. For example,
        // with a lead at 10 to 30, a control at top 24 and height 10 (middle 29) joins the line,
        // while one at top 26 (middle 31) starts the next.
        auto lineEnd = std::find_if(lineStart + 1, order.end(), [&](int i) {
            const TRect& r = rects[static_cast<std::size_t>(i)];
            const int middle = r.top + r.Height() / 2;
            return middle < lead.top || middle >= std::max(lead.bottom, lead.top + 1);
        });
        // Stable, so controls with equal left edges keep their top-to-bottom order.
        std::stable_sort(lineStart, lineEnd, [&](int a, int b) {
            return rects[static_cast<std::size_t>(a)].left < rects[static_cast<std::size_t>(b)].left;
        });
        lineStart = lineEnd;
    }
    return order;
}

}  // namespace quelvard
