// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/picture_parts.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "skin/pixel_ops.h"

namespace quelvard {

namespace {

// Edges are half-open, so rectangles that only share an edge do not overlap and are never merged.
bool Overlap(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TRect Hull(const TRect& a, const TRect& b) {
    return TRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
}

// Copies rect r (picture coordinates) from piece p into dst, where dst's (0, 0) lies at
// the picture's `origin`.
void CopyPiece(TBitmap& dst, TPoint origin, const TPictureParts::Piece& p, const TRect& r) {
    // r is clipped three ways: to the piece, and to dst's extent placed at origin. Each row then
    // copies with both offsets applied: dst is read relative to origin, the piece relative to its
    // Rect.
    const TRect c = Intersect(Intersect(r, p.Rect),
                              TRect{origin.x, origin.y, origin.x + dst.Width(), origin.y + dst.Height()});
    if (c.IsEmpty()) return;
    const std::size_t bytes = static_cast<std::size_t>(c.Width()) * sizeof(std::uint32_t);
    for (int y = c.top; y < c.bottom; ++y)
        std::memcpy(dst.Row(y - origin.y) + (c.left - origin.x), p.Pixels.Row(y - p.Rect.top) + (c.left - p.Rect.left),
                    bytes);
}

}  // namespace

std::vector<TRect> MergedRects(std::vector<TRect> rects) {
    // Empty rectangles go first, because Intersect returns them as all zeros and a hull with one
    // would stretch to (0, 0).
    std::erase_if(rects, [](const TRect& r) { return r.IsEmpty(); });
    // Merge until no two overlap: a hull may reach a rectangle that neither part reached.
    for (bool merged = true; merged;) {
        merged = false;
        // After each merge the scan starts over from the first rectangle, since the grown hull may
        // now overlap one that was already passed.
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (!Overlap(rects[i], rects[j])) continue;
                rects[i] = Hull(rects[i], rects[j]);
                // Erasing j is safe only because the break follows at once.
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
    }
    return rects;
}

// whole_ starts true: one piece covers the whole picture, with no copy of its pixels.
TPictureParts::TPictureParts(TBitmap&& whole) : width_(whole.Width()), height_(whole.Height()) {
    pieces_.push_back(Piece{TRect{0, 0, width_, height_}, std::move(whole)});
}

void TPictureParts::KeepOnly(const std::vector<TRect>& rects) {
    const TRect bounds{0, 0, width_, height_};
    std::vector<TRect> clipped;
    clipped.reserve(rects.size());
    // Rectangles lying wholly outside the picture clip to empty and are dropped by MergedRects.
    for (const TRect& r : rects) clipped.push_back(Intersect(r, bounds));
    std::vector<Piece> kept;
    // Cut reads from the current pieces, so a second KeepOnly can only keep what the first kept;
    // anything else comes out black. pieces_ is replaced only after every cut is made.
    for (const TRect& r : MergedRects(std::move(clipped))) kept.push_back(Piece{r, Cut(r)});
    pieces_ = std::move(kept);
    whole_ = false;
}

std::uint32_t TPictureParts::Pixel(int x, int y) const {
    for (const Piece& p : pieces_)
        if (x >= p.Rect.left && x < p.Rect.right && y >= p.Rect.top && y < p.Rect.bottom)
            return p.Pixels.Pixel(x - p.Rect.left, y - p.Rect.top);
    // After KeepOnly the pieces never overlap, so the first piece that holds the point is the only
    // one.
    return 0xFF000000u;
}

TBitmap TPictureParts::Cut(const TRect& r) const {
    // A rectangle with negative size gives an empty bitmap.
    TBitmap out(std::max(r.Width(), 0), std::max(r.Height(), 0));
    for (const Piece& p : pieces_) CopyPiece(out, TPoint{r.left, r.top}, p, r);
    return out;
}

void TPictureParts::PasteInto(TBitmap& dst, const TRect& r) const {
    // With origin (0, 0), dst is addressed in picture coordinates; CopyPiece clips to dst's size.
    for (const Piece& p : pieces_) CopyPiece(dst, TPoint{0, 0}, p, r);
}

void TPictureParts::CopyFromOrigin(const TBitmap& src, const TRect& r) {
    // Each piece takes the part of r it holds, in its own coordinates.
    for (Piece& p : pieces_)
        ::quelvard::CopyFromOrigin(p.Pixels, src, TRect{r.left - p.Rect.left, r.top - p.Rect.top,
                                                         r.right - p.Rect.left, r.bottom - p.Rect.top});
}

void PasteArea(TBitmap& dst, const TPictureParts* src, const TRect& r) {
    // A null src draws nothing.
    if (src != nullptr) src->PasteInto(dst, r);
}

}  // namespace quelvard
