// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TPictureParts: a skin surface's state picture (Normal, Over, Down, Disable), whole or cut
// down to the parts that are ever read. A surface reads its state pictures only inside the
// rectangles of its live controls (their areas, spin and slider parts, the pictures they
// show): the rest is drawn once into the back buffer from Normal and never again, so a
// picture cut down to those rectangles draws exactly as the whole one while holding a
// fraction of its pixels (the main window's frame reads about a sixth of its pictures).
//
// Pixels outside the kept parts read as black and take no writes.

#include <cstdint>
#include <memory>
#include <vector>

#include "skin/bitmap.h"
#include "skin/hit_area.h"

namespace quelvard {

class TPictureParts {
public:
    struct Piece {
        TRect Rect;      // where the piece lies in the picture
        TBitmap Pixels;  // Rect's size
    };

    // The whole picture, without a copy.
    explicit TPictureParts(TBitmap&& whole);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsWhole() const { return whole_; }
    const std::vector<Piece>& Pieces() const { return pieces_; }
    // The whole picture's pixels while nothing was cut away, else null.
    const TBitmap* Whole() const { return whole_ ? &pieces_.front().Pixels : nullptr; }

    // Keeps only what lies inside the rectangles (clipped to the picture; overlapping ones
    // are kept as their common bounding box, so a rectangle of the list is always read
    // from one piece).
    void KeepOnly(const std::vector<TRect>& rects);

    // The pixel at (x, y): black where nothing is kept or outside the picture.
    std::uint32_t Pixel(int x, int y) const;
    // Rectangle r of the picture as a bitmap of r's size (black where nothing is kept).
    TBitmap Cut(const TRect& r) const;
    // Copies rect r of the picture into rect r of dst; pixels not kept are not touched.
    void PasteInto(TBitmap& dst, const TRect& r) const;
    // Writes src, from its top-left corner, at r (r's size) into what is kept.
    void CopyFromOrigin(const TBitmap& src, const TRect& r);

private:
    int width_ = 0, height_ = 0;
    bool whole_ = true;
    std::vector<Piece> pieces_;
};

// Copies rect r of src into dst (null src: nothing).
void PasteArea(TBitmap& dst, const TPictureParts* src, const TRect& r);

// The rectangles of `rects` with each group of overlapping ones replaced by its bounding box,
// in no particular order; empty rectangles are dropped.
std::vector<TRect> MergedRects(std::vector<TRect> rects);

}  // namespace quelvard
