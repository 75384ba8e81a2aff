// SPDX-License-Identifier: GPL-3.0-or-later
// BMP files from outside (skin pictures): decoding never crashes, never exceeds the size
// limit, and what decodes holds opaque 24-bit pixels.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "skin/bmp_codec.h"
#include "skin/picture_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const quelvard::TBitmap b = quelvard::DecodeBmp(std::span<const std::uint8_t>(data, size));
        if (static_cast<std::int64_t>(b.Width()) * b.Height() > quelvard::kMaxPicturePixels) std::abort();
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if ((b.Pixel(x, y) >> 24) != 0xFF) std::abort();
    } catch (const quelvard::PictureError&) {
    }
    return 0;
}
