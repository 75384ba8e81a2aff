// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TBitmap: a picture held in memory, 24-bit colour in the pixel format of
// platform/pixel_buffer.h (0xFFRRGGBB words, rows top to bottom, no padding), so that
// pasting between pictures and the back buffer is a block copy per row.

#include <cstdint>
#include <memory>

#include "platform/pixel_buffer.h"

namespace quelvard {

// Windows colour value 0x00BBGGRR, the form in which skins and owners give colours.
using TColor = std::uint32_t;

constexpr std::uint32_t PixelFromColor(TColor c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr TColor ColorFromPixel(std::uint32_t p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}
constexpr std::uint32_t PixelFromRgb(unsigned r, unsigned g, unsigned b) {
    return 0xFF000000u | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}

// Gives a bitmap's pixels back the way they were taken (platform/pixel_memory.h).
struct PixelMemoryDeleter {
    std::size_t bytes = 0;
    bool mapped = false;
    void operator()(std::uint32_t* pixels) const;
};

class TBitmap {
public:
    // For decoders that write every pixel themselves: the pixels start undefined.
    struct Uninitialised {};

    TBitmap(int width, int height, std::uint32_t fill = 0xFF000000u);
    TBitmap(int width, int height, Uninitialised);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    TBitmap(TBitmap&&) noexcept = default;
    TBitmap& operator=(TBitmap&&) noexcept = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    std::uint32_t* Row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const {
        return pixels_.get() + static_cast<std::size_t>(y) * width_;
    }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t p) { Row(y)[x] = p; }

    // A view of the pixels; valid while the bitmap lives (it never reallocates).
    PixelBufferView View();

private:
    int width_;
    int height_;
    std::unique_ptr<std::uint32_t[], PixelMemoryDeleter> pixels_;  // width_ * height_ words
};

}  // namespace quelvard
