// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/window_shape.h"

namespace quelvard {

std::vector<TRect> MaskRegion(const TBitmap& mask, TColor transparent) {
    std::vector<TRect> rects;
    // Only the low 24 bits are compared, on the key and on each pixel, so a pixel matches the
    // transparent colour whatever its top byte holds.
    const std::uint32_t key = PixelFromColor(transparent) & 0x00FFFFFFu;
    for (int y = 0; y < mask.Height(); ++y) {
        const std::uint32_t* row = mask.Row(y);
        int x = 0;
        while (x < mask.Width()) {
            while (x < mask.Width() && (row[x] & 0x00FFFFFFu) == key) ++x;
            if (x >= mask.Width()) break;
            const int start = x;
            while (x < mask.Width() && (row[x] & 0x00FFFFFFu) != key) ++x;
            // x has stopped one past the run's last pixel, so a run over columns 3 to 6 of row y
            // gives {3, y, 7, y + 1}.
            rects.push_back(TRect{start, y, x, y + 1});
        }
    }
    return rects;
}

}  // namespace quelvard
