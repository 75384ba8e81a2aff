// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/pixel_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quelvard {

namespace {
TRect Bounds(const TBitmap& b) { return TRect{0, 0, b.Width(), b.Height()}; }
// This mask drops the top byte, so colour comparisons look at red, green and blue only.
constexpr std::uint32_t kRgb = 0x00FFFFFFu;
}  // namespace

TRect Intersect(const TRect& a, const TRect& b) {
    TRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
    // An empty intersection is normalised to all zeros, so no caller ever sees inverted
    // coordinates.
    if (r.IsEmpty()) return TRect{};
    return r;
}

void PasteArea(TBitmap& dst, const TBitmap* src, const TRect& r) {
    if (src == nullptr) return;
    // Both bitmaps use the same coordinates, so the copy is clipped to both bounds.
    const TRect c = Intersect(Intersect(r, Bounds(dst)), Bounds(*src));
    if (c.IsEmpty()) return;
    const std::size_t bytes = static_cast<std::size_t>(c.Width()) * sizeof(std::uint32_t);
    for (int y = c.top; y < c.bottom; ++y) std::memcpy(dst.Row(y) + c.left, src->Row(y) + c.left, bytes);
}

void CopyFromOrigin(TBitmap& dst, const TBitmap& src, const TRect& r) {
    // src is placed with its top-left corner at r's top-left corner. The copy is limited to r, to
    // dst, and to src's extent there.
    const TRect source{r.left, r.top, r.left + src.Width(), r.top + src.Height()};
    const TRect c = Intersect(Intersect(r, Bounds(dst)), source);
    if (c.IsEmpty()) return;
    const std::size_t bytes = static_cast<std::size_t>(c.Width()) * sizeof(std::uint32_t);
    for (int y = c.top; y < c.bottom; ++y)
        std::memcpy(dst.Row(y) + c.left, src.Row(y - r.top) + (c.left - r.left), bytes);
}

void MaskedCopy(TBitmap& dst, const TBitmap& src, const TRect& r, TColor transparent,
                const TBitmap* mask) {
    const bool sameSize = src.Width() == dst.Width() && src.Height() == dst.Height();
    // A same-size source has its origin at dst (0, 0); any other source has it at r's top-left
    // corner.
    const int sx0 = sameSize ? 0 : r.left, sy0 = sameSize ? 0 : r.top;  // src origin in dst
    // Only dst bounds are clipped here; the source and mask bounds are checked row by row and
    // pixel by pixel below.
    const TRect c = Intersect(r, Bounds(dst));
    const std::uint32_t key = PixelFromColor(transparent) & kRgb;
    for (int y = c.top; y < c.bottom; ++y) {
        const int sy = y - sy0, my = y - r.top;
        if (sy < 0 || sy >= src.Height()) continue;
        // The mask is always read from r's top-left corner, even when the source is read at dst
        // coordinates. Rows outside the mask copy nothing.
        if (mask != nullptr && (my < 0 || my >= mask->Height())) continue;
        std::uint32_t* d = dst.Row(y);
        const std::uint32_t* s = src.Row(sy);
        const std::uint32_t* m = mask != nullptr ? mask->Row(my) : nullptr;
        for (int x = c.left; x < c.right; ++x) {
            const int sx = x - sx0, mx = x - r.left;
            if (sx < 0 || sx >= src.Width()) continue;
            std::uint32_t k;
            if (m != nullptr) {
                if (mx < 0 || mx >= mask->Width()) continue;
                k = m[mx];
            } else {
                k = s[sx];
            }
            // With a mask, the source pixel's own colour never decides; only the mask's key does.
            if ((k & kRgb) != key) d[x] = s[sx];
        }
    }
}

void RecolourNearWhite(TBitmap& dst, const TRect& r, TColor colour) {
    const TRect c = Intersect(r, Bounds(dst));
    const std::uint32_t p = PixelFromColor(colour);
    for (int y = c.top; y < c.bottom; ++y) {
        std::uint32_t* d = dst.Row(y);
        for (int x = c.left; x < c.right; ++x) {
            const std::uint32_t v = d[x];
            // Each channel must be strictly above 224 (225 to 255). The whole pixel, top byte
            // included, becomes the PixelFromColor value.
            if (((v >> 16) & 0xFF) > 224 && ((v >> 8) & 0xFF) > 224 && (v & 0xFF) > 224) d[x] = p;
        }
    }
}

void DrawThickLine(TBitmap& dst, TPoint a, TPoint b, int width, TColor colour) {
    if (width <= 0) return;
    const double half = width / 2.0;
    // pad is half the width rounded up plus one pixel. The box reaches one more pixel right and
    // below because its edges are half-open. For example, width 3 gives pad 3.
    const int pad = (width + 1) / 2 + 1;
    const TRect box{std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad,
                    std::max(a.x, b.x) + pad + 1, std::max(a.y, b.y) + pad + 1};
    const TRect c = Intersect(box, Bounds(dst));
    const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
    const std::uint32_t p = PixelFromColor(colour);
    for (int y = c.top; y < c.bottom; ++y) {
        for (int x = c.left; x < c.right; ++x) {
            double wx = x - a.x, wy = y - a.y;
            // t projects the pixel onto the segment, clamped to its ends, which gives the round
            // caps. When a equals b, len2 is 0 and t is 0, so the result is a dot of radius half.
            double t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0, 1.0) : 0.0;
            double ex = wx - t * vx, ey = wy - t * vy;
            // For example, width 1 gives half 0.5: on a horizontal line only the pixels on it
            // pass, since their neighbours lie at distance 1.
            if (ex * ex + ey * ey <= half * half) dst.SetPixel(x, y, p);
        }
    }
}

}  // namespace quelvard
