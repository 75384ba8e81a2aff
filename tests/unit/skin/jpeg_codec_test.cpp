// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "jpeg_test_encoder.h"
#include "skin/jpeg_codec.h"
#include "skin/picture_error.h"

namespace quelvard {
namespace {

TBitmap Halves() {  // left half red, right half blue
    TBitmap b(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) b.SetPixel(x, y, x < 16 ? PixelFromRgb(220, 20, 20) : PixelFromRgb(20, 20, 220));
    return b;
}

// Sums the absolute differences of the three low bytes, the colour channels, and ignores the top
// byte. The result bounds how far lossy compression moved a pixel.
int Distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int s = 0; s < 24; s += 8) d += std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
    return d;
}

// The sampled pixels lie well inside each half, away from the red-blue border that compression
// blurs. Each must stay within 24 of summed channel error, and the top (alpha) byte must decode as
// 0xFF.
TEST(JpegCodec, DecodesColoursAndSize) {
    const TBitmap original = Halves();
    const TBitmap decoded = DecodeJpeg(testing::EncodeJpeg(original));
    ASSERT_EQ(decoded.Width(), 32);
    ASSERT_EQ(decoded.Height(), 16);
    EXPECT_LT(Distance(decoded.Pixel(4, 8), original.Pixel(4, 8)), 24);
    EXPECT_LT(Distance(decoded.Pixel(28, 8), original.Pixel(28, 8)), 24);
    EXPECT_EQ(decoded.Pixel(4, 8) >> 24, 0xFFu);
}

// Three inputs must each raise PictureError instead of returning an empty picture: a
// start-of-image marker followed by no valid segment, an empty buffer, and a bitmap signature.
TEST(JpegCodec, GarbageAndEmptyRaise) {
    const std::vector<std::uint8_t> garbage{0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3, 4};
    EXPECT_THROW(DecodeJpeg(garbage), PictureError);
    EXPECT_THROW(DecodeJpeg({}), PictureError);
    std::vector<std::uint8_t> bmp{'B', 'M', 0, 0};
    EXPECT_THROW(DecodeJpeg(bmp), PictureError);
}

// The first 200 bytes keep the headers of the small picture but cut off the compressed scan data,
// so decoding must fail.
TEST(JpegCodec, HeaderOnlyRaises) {
    std::vector<std::uint8_t> bytes = testing::EncodeJpeg(Halves());
    bytes.resize(200);  // the headers, no scan
    EXPECT_THROW(DecodeJpeg(bytes), PictureError);
}

// In the first SOF0 marker, height sits at offsets 5–6 and width at 7–8, big-endian. 5000 × 4000
// is 20 million pixels, so the header alone must trigger an error naming the 16-megapixel limit.
TEST(JpegCodec, RefusesOver16MegapixelsBeforeDecoding) {
    std::vector<std::uint8_t> bytes = testing::EncodeJpeg(Halves());
    // Patch the frame header (SOF0: FF C0, length, precision, height, width) to 5000 x 4000.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = 4000 >> 8;
            bytes[i + 6] = 4000 & 0xFF;
            bytes[i + 7] = 5000 >> 8;
            bytes[i + 8] = 5000 & 0xFF;
            break;
        }
    }
    // FAIL turns a silent success into a failure. Only PictureError is caught, so any other
    // exception fails the test too.
    try {
        DecodeJpeg(bytes);
        FAIL() << "no error";
    } catch (const PictureError& e) {
        EXPECT_NE(std::string(e.what()).find("16 megapixels"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace quelvard
