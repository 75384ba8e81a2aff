#pragma once
// Raised when a picture file exists but cannot be decoded (or is too large to hold).

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quelvard {

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest picture we hold: 16 megapixels (16 * 2^20 pixels, e.g. 4096 x 4096). A skin
// never needs more; a file that claims more is refused before anything is allocated.
constexpr std::int64_t kMaxPicturePixels = 16LL * 1024 * 1024;

// Raises PictureError (naming what) when width x height is over kMaxPicturePixels.
void CheckPictureSize(std::int64_t width, std::int64_t height, const std::string& what);

}  // namespace quelvard
