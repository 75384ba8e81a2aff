// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows bitmap (BMP) files. Our own decoder: the skin pictures need every classic variant
// (1/4/8/16/24/32 bits per pixel, BI_RGB, BI_BITFIELDS, RLE4, RLE8, bottom-up and top-down,
// core and extended headers), decoded strictly, with errors instead of guesses, and with a
// fuzz target; the Debian image libraries read BMP only as part of a toolkit (Qt) that the
// plain engine must not depend on.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "skin/bitmap.h"

namespace quelvard {

// Decodes a BMP file's bytes into 24-bit colour. Raises PictureError when the data is not
// a BMP it can read, is truncated, has no pixels (width or height 0), or is over 16
// megapixels.
TBitmap DecodeBmp(std::span<const std::uint8_t> data);

// A 24-bit bottom-up BI_RGB file of the bitmap.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap);

}  // namespace quelvard
