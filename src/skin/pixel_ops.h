// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixel primitives of skin drawing, on 24-bit colour rows. Every operation clips to
// the pictures involved: pixels outside the destination or the source are not touched.

#include "skin/bitmap.h"
#include "skin/hit_area.h"

namespace quelvard {

TRect Intersect(const TRect& a, const TRect& b);

// Copies rect r of src into rect r of dst (same coordinates). A null src copies nothing.
void PasteArea(TBitmap& dst, const TBitmap* src, const TRect& r);

// Copies src from its top-left corner into dst at r (r's size).
void CopyFromOrigin(TBitmap& dst, const TBitmap& src, const TRect& r);

// Copies, inside r, the pixels whose key colour differs from transparent. The key is the
// mask's pixel when a mask is given (read from the mask's top-left corner), else the source
// pixel. A source of dst's size is read at the same coordinates, any other source from its
// top-left corner placed at r's top-left corner.
void MaskedCopy(TBitmap& dst, const TBitmap& src, const TRect& r, TColor transparent,
                const TBitmap* mask);

// Inside r, every pixel whose red, green and blue are each above 224 becomes colour.
void RecolourNearWhite(TBitmap& dst, const TRect& r, TColor colour);

// A line of the given width from a to b with round ends: every pixel whose centre lies
// within width / 2 of the segment.
void DrawThickLine(TBitmap& dst, TPoint a, TPoint b, int width, TColor colour);

}  // namespace quelvard
