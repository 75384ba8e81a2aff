// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Raised when a picture file exists but cannot be decoded (or is too large to hold).
//
// A decoder raises it with the reason alone ("BMP: truncated pixel data"); the loader puts
// the picture file in front, and a skin the description file that names the picture, so
// the message that reaches the user reads
// "DIR/skin_config.ini: picture DIR/back.bmp: BMP: truncated pixel data".

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quelvard {

class PictureError : public std::runtime_error {
public:
    // What the decoder found wrong.
    explicit PictureError(const std::string& reason) : std::runtime_error(reason), reason_(reason) {}
    // cause met at where: the message "where: <cause's message>", the reason kept.
    PictureError(const std::string& where, const PictureError& cause)
        : std::runtime_error(where + ": " + cause.what()), reason_(cause.reason_) {}

    // The decoder's words without the files in front.
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// The largest picture we hold: 16 megapixels (16 * 2^20 pixels, e.g. 4096 x 4096). A skin
// never needs more; a file that claims more is refused before anything is allocated.
constexpr std::int64_t kMaxPicturePixels = 16LL * 1024 * 1024;

// Raises PictureError (naming what) when width x height is over kMaxPicturePixels.
void CheckPictureSize(std::int64_t width, std::int64_t height, const std::string& what);

}  // namespace quelvard
