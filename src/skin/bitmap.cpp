// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/pixel_memory.h"
#include "skin/picture_error.h"

namespace quelvard {

namespace {
std::size_t PixelCount(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }
}  // namespace

TBitmap::TBitmap(int width, int height, Uninitialised)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {
    CheckPictureSize(width_, height_, "bitmap");
    // At least one pixel is allocated, so a 0 x 0 bitmap still holds a real block for the deleter
    // to give back.
    const std::size_t bytes = std::max<std::size_t>(1, PixelCount(width_, height_)) * sizeof(std::uint32_t);
    const PixelBlock block = AllocatePixelMemory(bytes);
    pixels_ = std::unique_ptr<std::uint32_t[], PixelMemoryDeleter>(
        static_cast<std::uint32_t*>(block.Data), PixelMemoryDeleter{block.Bytes, block.Mapped});
}

TBitmap::TBitmap(int width, int height, std::uint32_t fill) : TBitmap(width, height, Uninitialised{}) {
    std::fill_n(pixels_.get(), PixelCount(width_, height_), fill);
}

TBitmap::TBitmap(const TBitmap& other) : TBitmap(other.width_, other.height_, Uninitialised{}) {
    std::memcpy(pixels_.get(), other.pixels_.get(), PixelCount(width_, height_) * sizeof(std::uint32_t));
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    // The copy is built first and then moved in, so a failed allocation leaves this bitmap as it
    // was.
    if (this != &other) *this = TBitmap(other);
    return *this;
}

void PixelMemoryDeleter::operator()(std::uint32_t* pixels) const {
    FreePixelMemory(PixelBlock{pixels, bytes, mapped});
}

PixelBufferView TBitmap::View() {
    // The stride is in bytes because rows have no padding: a width of 10 gives 40.
    return PixelBufferView{pixels_.get(), width_, height_,
                           static_cast<int>(width_ * sizeof(std::uint32_t))};
}

void CheckPictureSize(std::int64_t width, std::int64_t height, const std::string& what) {
    // Only positive sizes are checked; the product is taken in 64 bits, so two int-sized sides
    // cannot overflow it.
    if (width > 0 && height > 0 && width * height > kMaxPicturePixels) {
        throw PictureError(what + ": picture of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels is over 16 megapixels");
    }
}

}  // namespace quelvard
