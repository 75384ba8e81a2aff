// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/bmp_codec.h"
#include "skin/picture_error.h"

namespace quelvard {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian, low byte first; Put32 writes the low half and then the high half.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Describes one BMP: a 12-byte core or 40-byte info header, the masks placed right after it, then
// the palette and the raw pixel bytes.
struct BmpFixture {
    int headerSize = 40;
    int width = 0;
    int height = 0;  // negative: top-down
    int bpp = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::vector<std::uint32_t> masks;    // after a 40-byte header
    Bytes pixels;
};

Bytes MakeBmp(const BmpFixture& s) {
    Bytes h;
    // Core-header palette entries are three bytes and info-header ones four, with a zero pad,
    // which also moves the pixel offset.
    const std::size_t entry = s.headerSize == 12 ? 3 : 4;
    // The pixel offset follows both headers, the masks and the palette. For example, a 40-byte
    // header with three masks and no palette gives 14 + 40 + 12 = 66.
    const std::size_t offBits = 14 + s.headerSize + 4 * s.masks.size() + entry * s.palette.size();
    h.push_back('B');
    h.push_back('M');
    Put32(h, static_cast<std::uint32_t>(offBits + s.pixels.size()));
    Put32(h, 0);
    Put32(h, static_cast<std::uint32_t>(offBits));
    Put32(h, static_cast<std::uint32_t>(s.headerSize));
    // The core header holds width and height in 16 bits each.
    if (s.headerSize == 12) {
        Put16(h, static_cast<std::uint32_t>(s.width));
        Put16(h, static_cast<std::uint32_t>(s.height));
        Put16(h, 1);
        Put16(h, static_cast<std::uint32_t>(s.bpp));
    } else {
        Put32(h, static_cast<std::uint32_t>(s.width));
        Put32(h, static_cast<std::uint32_t>(s.height));
        Put16(h, 1);
        Put16(h, static_cast<std::uint32_t>(s.bpp));
        Put32(h, s.compression);
        Put32(h, static_cast<std::uint32_t>(s.pixels.size()));
        Put32(h, 2835);
        Put32(h, 2835);
        // The colours-used field equals the palette size, telling the decoder how many entries
        // follow.
        Put32(h, static_cast<std::uint32_t>(s.palette.size()));
        Put32(h, 0);
    }
    for (std::uint32_t m : s.masks) Put32(h, m);
    for (std::uint32_t c : s.palette) {
        // Entries go out in blue, green, red order.
        h.push_back(static_cast<std::uint8_t>(c));
        h.push_back(static_cast<std::uint8_t>(c >> 8));
        h.push_back(static_cast<std::uint8_t>(c >> 16));
        if (entry == 4) h.push_back(0);
    }
    h.insert(h.end(), s.pixels.begin(), s.pixels.end());
    return h;
}

// Rows top to bottom, 0x00RRGGBB.
std::vector<std::vector<std::uint32_t>> Rows(const TBitmap& b) {
    std::vector<std::vector<std::uint32_t>> rows;
    for (int y = 0; y < b.Height(); ++y) {
        rows.emplace_back();
        // Keeps the low 24 bits, so the fourth byte plays no part in comparisons.
        for (int x = 0; x < b.Width(); ++x) rows.back().push_back(b.Pixel(x, y) & 0xFFFFFF);
    }
    return rows;
}

constexpr std::uint32_t K = 0x000000, W = 0xFFFFFF, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;

struct DecodeCase {
    std::string name;
    BmpFixture fixture;
    std::vector<std::vector<std::uint32_t>> expected;
};

// In 1bpp_bottom_up, rows are padded to four bytes and stored bottom first. So 0xA0 (bits 1 0 1)
// is the bottom row W K W, and 0x40 is the top row K W K. In the 4bpp case, the nibbles 1, 2 and 3
// give R, G and, past the three-entry palette, K.
std::vector<DecodeCase> DecodeCases() {
    // In 16bpp_555, 0x7C00 reads as R, and 0x4210 has 16 in each five-bit field, read as 0x84. In
    // 32bpp_bitfields_rgba, the bytes form 0x1020307F, so the masks pick red 0x10, green 0x20 and
    // blue 0x30. In rle8_delta_skips_pixels, 0 2 2 1 moves right 2 and up 1, then 1 2 draws one G,
    // and the skipped pixels come out K.
    return {
        {"1bpp_bottom_up", {40, 3, 2, 1, 0, {K, W}, {}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}},
         {{K, W, K}, {W, K, W}}},
        {"4bpp_palette_index_beyond_table_is_black", {40, 3, 1, 4, 0, {K, R, G}, {}, {0x12, 0x30, 0, 0}},
         {{R, G, K}}},
        {"8bpp_top_down", {40, 2, -2, 8, 0, {R, G, B, W}, {}, {0, 1, 0, 0, 2, 3, 0, 0}},
         {{R, G}, {B, W}}},
        {"16bpp_555", {40, 2, 1, 16, 0, {}, {}, {0x00, 0x7C, 0x10, 0x42}},
         {{R, 0x848484}}},
        {"16bpp_bitfields_565", {40, 3, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0}},
         {{R, G, B}}},
        {"24bpp_bottom_up_padded", {40, 1, 2, 24, 0, {}, {}, {0xFF, 0, 0, 0, 0, 0, 0xFF, 0}},
         {{R}, {B}}},
        {"32bpp_bgrx", {40, 2, 1, 32, 0, {}, {}, {0x03, 0x02, 0x01, 0x99, 0xFF, 0xFF, 0xFF, 0x00}},
         {{0x010203, W}}},
        {"32bpp_bitfields_rgba", {40, 1, 1, 32, 3, {}, {0xFF000000, 0x00FF0000, 0x0000FF00}, {0x7F, 0x30, 0x20, 0x10}},
         {{0x102030}}},
        {"rle8_runs_literal_end_of_line",
         {40, 4, 2, 8, 1, {K, R, G}, {},
          {3, 1, 0, 0,             // bottom row: 3 x index 1, end of line
           0, 3, 1, 2, 1, 0,       // top row: literal 1 2 1, padded
           0, 1}},                 // end of bitmap
         {{R, G, R, K}, {R, R, R, K}}},
        {"rle8_delta_skips_pixels", {40, 4, 2, 8, 1, {K, R, G}, {}, {0, 2, 2, 1, 1, 2, 0, 1}},
         {{K, K, G, K}, {K, K, K, K}}},
        {"rle4_run_alternates_nibbles", {40, 4, 1, 4, 2, {K, R, G}, {}, {4, 0x12, 0, 1}},
         {{R, G, R, G}}},
        {"rle4_literal", {40, 3, 1, 4, 2, {K, R, G}, {}, {0, 3, 0x21, 0x20, 0, 1}},
         {{G, R, G}}},
        {"core_header_24bpp", {12, 1, 1, 24, 0, {}, {}, {0x00, 0xFF, 0x00, 0}},
         {{G}}},
        {"core_header_palette_of_three_bytes", {12, 2, 1, 1, 0, {R, B}, {}, {0x40, 0, 0, 0}},
         {{R, B}}},
    };
}

class BmpDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BmpDecode, GivesTheExpectedPixels) {
    const DecodeCase& c = GetParam();
    const TBitmap b = DecodeBmp(MakeBmp(c.fixture));
    EXPECT_EQ(Rows(b), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Variants, BmpDecode, ::testing::ValuesIn(DecodeCases()),
                         [](const auto& info) { return info.param.name; });

struct ErrorCase {
    std::string name;
    Bytes data;
};

// Each image is malformed in one way. truncated holds 3 of the 16 pixel bytes a 2 x 2 24bpp image
// needs. shortPalette is cut after the 54 header bytes and the first 4-byte entry. 5000 x 4000 is
// 20 million pixels.
std::vector<ErrorCase> ErrorCases() {
    Bytes truncated = MakeBmp({40, 2, 2, 24, 0, {}, {}, {1, 2, 3}});
    Bytes notBmp = MakeBmp({40, 1, 1, 24, 0, {}, {}, {0, 0, 0, 0}});
    Bytes shortPalette = MakeBmp({40, 1, 1, 8, 0, {K, W}, {}, {}});
    shortPalette.resize(58);  // the header and one of the two palette entries
    notBmp[0] = 'X';
    return {
        {"empty", {}},
        {"not_bm", notBmp},
        {"truncated_pixels", truncated},
        {"bad_depth", MakeBmp({40, 1, 1, 7, 0, {}, {}, {0, 0, 0, 0}})},
        {"rle8_with_4bpp", MakeBmp({40, 1, 1, 4, 1, {K}, {}, {0, 1}})},
        {"bitfields_with_24bpp", MakeBmp({40, 1, 1, 24, 3, {}, {1, 2, 4}, {0, 0, 0, 0}})},
        {"jpeg_inside_bmp", MakeBmp({40, 1, 1, 24, 4, {}, {}, {0, 0, 0, 0}})},
        {"rle_literal_cut_off", MakeBmp({40, 8, 1, 8, 1, {K}, {}, {0, 6, 0, 0}})},
        {"over_16_megapixels", MakeBmp({40, 5000, 4000, 24, 0, {}, {}, {}})},
        {"huge_width_one_row", MakeBmp({40, 0x7FFFFFFF, 1, 1, 0, {K}, {}, {}})},
        {"truncated_palette", shortPalette},
    };
}

class BmpReject : public ::testing::TestWithParam<ErrorCase> {};

// EXPECT_THROW accepts PictureError or a type derived from it; any other exception fails the case.
TEST_P(BmpReject, RaisesPictureError) { EXPECT_THROW(DecodeBmp(GetParam().data), PictureError); }

INSTANTIATE_TEST_SUITE_P(Errors, BmpReject, ::testing::ValuesIn(ErrorCases()),
                         [](const auto& info) { return info.param.name; });

// A picture without pixels is refused before anything walks its rows, however long its
// other side: the error names the size.
TEST(BmpCodec, APictureWithoutPixelsIsRefused) {
    struct Case {
        const char* name;
        BmpFixture fixture;
        const char* size;
    };
    // 2^31 - 1 is the largest positive 32-bit height; the top-down case negates it, yet the
    // message still shows it as positive.
    constexpr int kTall = 0x7FFFFFFF;
    // The core header's 16-bit height 0xFFFF is reported as 65535, and an empty size is refused
    // even when an RLE stream follows.
    const Case cases[] = {
        {"width 0", {40, 0, 3, 24, 0, {}, {}, {}}, "0 x 3"},
        {"height 0", {40, 3, 0, 24, 0, {}, {}, {}}, "3 x 0"},
        {"width 0, 2^31-1 rows", {40, 0, kTall, 24, 0, {}, {}, {}}, "0 x 2147483647"},
        {"width 0, top-down", {40, 0, -kTall, 8, 0, {K}, {}, {}}, "0 x 2147483647"},
        {"rle4, width 0", {40, 0, kTall, 4, 2, {K, W}, {}, {0, 0, 0, 1}}, "0 x 2147483647"},
        {"rle8, height 0", {40, 5, 0, 8, 1, {K}, {}, {0, 1}}, "5 x 0"},
        {"core header, width 0", {12, 0, 0xFFFF, 24, 0, {}, {}, {}}, "0 x 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses try/catch rather than EXPECT_THROW so the reason text can be compared; reaching
        // ADD_FAILURE means nothing was thrown.
        try {
            static_cast<void>(DecodeBmp(MakeBmp(c.fixture)));
            ADD_FAILURE() << "decoded";
        } catch (const PictureError& e) {
            EXPECT_EQ(e.Reason(), std::string("BMP: no pixels in a picture of ") + c.size);
        }
    }
}

TEST(BmpCodec, WriterOutputReadsBackExactly) {
    TBitmap original(5, 3);  // odd width: rows need padding
    // Each pixel gets its own pair of first and second channel values, so rows or columns swapped
    // in the round trip would show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) original.SetPixel(x, y, PixelFromRgb(x * 50, y * 100, 7 + x + y));
    const Bytes file = EncodeBmp(original);
    // A width of 5 gives 15 pixel bytes padded to 16 per row, so the file is 54 header bytes plus
    // 3 rows of 16.
    EXPECT_EQ(file.size(), 54u + 16u * 3u);
    const TBitmap back = DecodeBmp(file);
    EXPECT_EQ(Rows(back), Rows(original));
}

}  // namespace
}  // namespace quelvard
