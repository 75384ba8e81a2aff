// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG pictures through libjpeg-turbo, at best quality (accurate integer DCT, fancy
// upsampling), converted to 24-bit colour.

#include <cstdint>
#include <span>

#include "skin/bitmap.h"

namespace quelvard {

// Raises PictureError when the data cannot be decoded (the library's fatal errors come
// back as this exception; nothing exits and nothing leaks) or is over 16 megapixels.
// Recoverable damage that the library warns about (e.g. a truncated scan) decodes as far
// as the data goes.
TBitmap DecodeJpeg(std::span<const std::uint8_t> data);

}  // namespace quelvard
