// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixels a skinned surface is composed in, shared between the skin engine and the
// toolkit that shows them.
//
// Pixel format: one 32-bit word per pixel, 0xFFRRGGBB in native byte order (the top byte is
// always 0xFF, so the colour depth is 24 bits). Rows run top to bottom; a row starts
// `stride` bytes after the previous one. This is Qt's QImage::Format_RGB32, so a host can
// paint the engine's back buffer with a QImage constructed over this memory, no copy.

#include <cstdint>

namespace quelvard {

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// left/top inclusive, right/bottom exclusive, as window rectangles are.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A view of pixels owned elsewhere (the skin's back buffer). The memory stays at the same
// address for the lifetime of the skin that owns it.
struct PixelBufferView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next
    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                static_cast<long>(y) * stride);
    }
};

}  // namespace quelvard
