// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG files from outside (skin pictures): the library's errors come back as PictureError;
// nothing crashes, exits or leaks.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "skin/jpeg_codec.h"
#include "skin/picture_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const quelvard::TBitmap b = quelvard::DecodeJpeg(std::span<const std::uint8_t>(data, size));
        if (static_cast<std::int64_t>(b.Width()) * b.Height() > quelvard::kMaxPicturePixels) std::abort();
    } catch (const quelvard::PictureError&) {
    }
    return 0;
}
