#include "skin/bitmap.h"

#include "skin/picture_error.h"

namespace quelvard {

TBitmap::TBitmap(int width, int height, std::uint32_t fill)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {
    CheckPictureSize(width_, height_, "bitmap");
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

PixelBufferView TBitmap::View() {
    return PixelBufferView{pixels_.data(), width_, height_,
                           static_cast<int>(width_ * sizeof(std::uint32_t))};
}

void CheckPictureSize(std::int64_t width, std::int64_t height, const std::string& what) {
    if (width > 0 && height > 0 && width * height > kMaxPicturePixels) {
        throw PictureError(what + ": picture of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels is over 16 megapixels");
    }
}

}  // namespace quelvard
