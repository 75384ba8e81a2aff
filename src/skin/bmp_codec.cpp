// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/bmp_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "skin/picture_error.h"

namespace quelvard {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

[[noreturn]] void Fail(const std::string& why) { throw PictureError("BMP: " + why); }

class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> d) : d_(d) {}
    std::size_t Size() const { return d_.size(); }
    // Compares n with the bytes left after off instead of adding off + n, so large offsets cannot
    // wrap and pass.
    bool Has(std::size_t off, std::size_t n) const { return off <= d_.size() && n <= d_.size() - off; }
    std::uint8_t U8(std::size_t off) const {
        if (!Has(off, 1)) Fail("truncated file");
        return d_[off];
    }
    std::uint16_t U16(std::size_t off) const {
        if (!Has(off, 2)) Fail("truncated file");
        return static_cast<std::uint16_t>(d_[off] | (d_[off + 1] << 8));
    }
    std::uint32_t U32(std::size_t off) const {
        if (!Has(off, 4)) Fail("truncated file");
        return static_cast<std::uint32_t>(d_[off]) | (static_cast<std::uint32_t>(d_[off + 1]) << 8) |
               (static_cast<std::uint32_t>(d_[off + 2]) << 16) |
               (static_cast<std::uint32_t>(d_[off + 3]) << 24);
    }
    // A signed field is read as its unsigned bits and reinterpreted, as BMP widths and heights are
    // two's complement.
    std::int32_t I32(std::size_t off) const { return static_cast<std::int32_t>(U32(off)); }
    const std::uint8_t* At(std::size_t off) const { return d_.data() + off; }

private:
    std::span<const std::uint8_t> d_;
};

// One colour channel of a BI_BITFIELDS (or implied 5-5-5 / 8-8-8) pixel.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;  // mask >> shift

    // A zero mask leaves max at 0, and Value then gives 0 for that channel.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        max = m >> shift;
    }
    std::uint32_t Value(std::uint32_t pixel) const {
        if (max == 0) return 0;
        std::uint64_t v = (pixel & mask) >> shift;
        // Scales the field to 0..255 with rounding: for mask 0x7C00 (shift 10, max 31), a field of
        // 16 gives (16 * 255 + 15) / 31 = 132 and 31 gives 255.
        return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
    }
};

struct Header {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    unsigned bpp = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t paletteOffset = 0;
    std::size_t paletteEntrySize = 4;
    std::size_t pixelOffset = 0;
};

Header ReadHeader(const Bytes& b) {
    // Eighteen bytes cover the 14-byte file header and the 4-byte header-size field.
    if (!b.Has(0, 18) || b.U8(0) != 'B' || b.U8(1) != 'M') Fail("not a bitmap file");
    Header h;
    h.pixelOffset = b.U32(10);
    h.headerSize = b.U32(14);
    if (h.headerSize == 12) {  // BITMAPCOREHEADER
        // Core headers hold 16-bit unsigned sizes, so they are never negative and never top-down;
        // compression stays BI_RGB.
        h.width = b.U16(18);
        h.height = b.U16(20);
        h.bpp = b.U16(24);
        h.paletteEntrySize = 3;
        // The palette follows the 14-byte file header and the 12-byte core header, in 3-byte
        // entries.
        h.paletteOffset = 14 + 12;
    } else if (h.headerSize == 40 || h.headerSize == 52 || h.headerSize == 56 ||
               h.headerSize == 108 || h.headerSize == 124) {
        // The whole info header must be present before its fields are read.
        if (!b.Has(14, h.headerSize)) Fail("truncated header");
        h.width = b.I32(18);
        std::int32_t height = b.I32(22);
        h.bpp = b.U16(28);
        h.compression = b.U32(30);
        h.colorsUsed = b.U32(46);
        h.topDown = height < 0;
        // The height is negated in 64 bits, so the most negative 32-bit height does not overflow.
        h.height = h.topDown ? -static_cast<std::int64_t>(height) : height;
        h.paletteOffset = 14 + h.headerSize;
        if (h.compression == kBiBitfields || h.compression == kBiAlphaBitfields) {
            // Masks follow a 40-byte header; longer headers hold them at the same place.
            for (int i = 0; i < 3; ++i) h.masks[i] = b.U32(14 + 40 + 4 * static_cast<std::size_t>(i));
            // With a 40-byte header the masks lie between the header and the palette (three masks,
            // or four with alpha), so the palette moves past them.
            if (h.headerSize == 40) h.paletteOffset += h.compression == kBiAlphaBitfields ? 16 : 12;
        }
    } else {
        Fail("unsupported header size " + std::to_string(h.headerSize));
    }
    // Only width must not be negative; the sign of height gives the row order.
    if (h.width < 0) Fail("negative width");
    switch (h.bpp) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: Fail("unsupported bit depth " + std::to_string(h.bpp));
    }
    switch (h.compression) {
        case kBiRgb: break;
        case kBiRle8: if (h.bpp != 8) Fail("RLE8 needs 8 bits per pixel"); break;
        case kBiRle4: if (h.bpp != 4) Fail("RLE4 needs 4 bits per pixel"); break;
        case kBiBitfields:
        case kBiAlphaBitfields:
            if (h.bpp != 16 && h.bpp != 32) Fail("bit fields need 16 or 32 bits per pixel");
            break;
        default: Fail("unsupported compression " + std::to_string(h.compression));
    }
    // Plain 16- and 32-bit pixels get their implied 5-5-5 and 8-8-8 masks, so they decode through
    // the same Channel path as bit fields.
    if (h.compression == kBiRgb && h.bpp == 16) {
        h.masks[0] = 0x7C00; h.masks[1] = 0x03E0; h.masks[2] = 0x001F;
    } else if (h.compression == kBiRgb && h.bpp == 32) {
        h.masks[0] = 0xFF0000; h.masks[1] = 0xFF00; h.masks[2] = 0xFF;
    }
    return h;
}

std::vector<std::uint32_t> ReadPalette(const Bytes& b, const Header& h) {
    std::vector<std::uint32_t> palette;
    if (h.bpp > 8) return palette;
    // The palette holds 2^bpp entries unless colorsUsed names fewer: 8 bits with colorsUsed 16
    // reads 16 entries.
    std::size_t count = std::size_t{1} << h.bpp;
    if (h.colorsUsed != 0 && h.colorsUsed < count) count = h.colorsUsed;
    if (!b.Has(h.paletteOffset, count * h.paletteEntrySize)) Fail("truncated palette");
    palette.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = b.At(h.paletteOffset + i * h.paletteEntrySize);
        // Entries are stored blue, green, red, with a fourth byte that is skipped in 4-byte
        // entries.
        palette[i] = PixelFromRgb(e[2], e[1], e[0]);
    }
    return palette;
}

std::uint32_t PaletteColour(const std::vector<std::uint32_t>& palette, unsigned index) {
    // Indices past a short palette become opaque black instead of reading outside it.
    return index < palette.size() ? palette[index] : 0xFF000000u;  // outside: black
}

// B, G, R triples to 0xFFRRGGBB words: the hot loop of loading a skin. On little-endian
// machines four bytes read at a triple are already the word once the top byte is set.
void Convert24(const std::uint8_t* src, std::uint32_t* dst, int width) {
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // The last pixel of the row always takes the byte path below, so the four-byte read never
        // passes the end of the row's last triple.
        for (; x + 1 < width; ++x) {
            std::uint32_t v;
            std::memcpy(&v, src + 3 * x, sizeof v);
            dst[x] = v | 0xFF000000u;
        }
    }
    for (; x < width; ++x) dst[x] = PixelFromRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
}

void DecodeRows(const Bytes& b, const Header& h, const std::vector<std::uint32_t>& palette,
                TBitmap& out) {
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits take (72 + 31) / 32 * 4 = 12
    // bytes.
    const std::uint64_t stride = (static_cast<std::uint64_t>(h.width) * h.bpp + 31) / 32 * 4;
    // The first test bounds stride * height by the file size, so the cast to size_t below is exact
    // before Has checks the range from pixelOffset.
    if (stride * static_cast<std::uint64_t>(h.height) > b.Size() ||
        !b.Has(h.pixelOffset, static_cast<std::size_t>(stride * h.height))) {
        Fail("truncated pixel data");
    }
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    const int width = static_cast<int>(h.width);
    for (int r = 0; r < out.Height(); ++r) {
        // Bottom-up files store the lowest row first: file row 0 goes to row height - 1.
        const int y = h.topDown ? r : out.Height() - 1 - r;
        const std::uint8_t* src = b.At(h.pixelOffset + static_cast<std::size_t>(stride) * r);
        std::uint32_t* dst = out.Row(y);
        switch (h.bpp) {
            case 1:
                for (int x = 0; x < width; ++x)
                    dst[x] = PaletteColour(palette, (src[x >> 3] >> (7 - (x & 7))) & 1u);
                break;
            case 4:
                for (int x = 0; x < width; ++x)
                    dst[x] = PaletteColour(palette, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15u);
                break;
            case 8:
                for (int x = 0; x < width; ++x) dst[x] = PaletteColour(palette, src[x]);
                break;
            case 16:
                for (int x = 0; x < width; ++x) {
                    // Sixteen-bit pixels are little-endian words decoded through the masks.
                    std::uint32_t p = static_cast<std::uint32_t>(src[2 * x] | (src[2 * x + 1] << 8));
                    dst[x] = PixelFromRgb(red.Value(p), green.Value(p), blue.Value(p));
                }
                break;
            case 24:
                Convert24(src, dst, width);
                break;
            case 32:
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t* s = src + 4 * x;
                    std::uint32_t p = static_cast<std::uint32_t>(s[0]) |
                                      (static_cast<std::uint32_t>(s[1]) << 8) |
                                      (static_cast<std::uint32_t>(s[2]) << 16) |
                                      (static_cast<std::uint32_t>(s[3]) << 24);
                    dst[x] = PixelFromRgb(red.Value(p), green.Value(p), blue.Value(p));
                }
                break;
        }
    }
}

// RLE4 / RLE8. Rows are counted from the bottom (from the top in a top-down file). Pixels
// that the runs skip (end of line, delta) stay black; data that ends without an
// end-of-bitmap mark ends the picture there; a literal run cut off by the end is an error.
void DecodeRle(const Bytes& b, const Header& h, const std::vector<std::uint32_t>& palette,
               TBitmap& out) {
    const bool rle4 = h.compression == kBiRle4;
    const std::int64_t width = out.Width(), height = out.Height();
    std::int64_t x = 0, row = 0;
    // Pixels outside the picture are dropped, but x still advances, so the runs stay in step.
    auto put = [&](unsigned index) {
        if (x < width && row < height) {
            int y = static_cast<int>(h.topDown ? row : height - 1 - row);
            out.SetPixel(static_cast<int>(x), y, PaletteColour(palette, index));
        }
        ++x;
    };
    // A pixel offset exactly at the end of the file is allowed and yields an all-black picture.
    if (h.pixelOffset > b.Size()) Fail("pixel data outside the file");
    std::size_t pos = h.pixelOffset;
    // Decoding stops after the last row or when no full two-byte code is left, which ends the
    // picture without an error.
    while (row < height && b.Has(pos, 2)) {
        const unsigned n = b.U8(pos), c = b.U8(pos + 1);
        pos += 2;
        if (n > 0) {
            // An encoded run stops at the end of the row instead of wrapping into the next one; in
            // RLE4 it alternates the two nibbles of c, so n = 3 and c = 0x12 give 1, 2, 1.
            for (unsigned i = 0; i < n && x < width; ++i)
                put(rle4 ? ((i & 1) ? (c & 15u) : (c >> 4)) : c);
            continue;
        }
        if (c == 0) {  // end of line
            x = 0;
            ++row;
        } else if (c == 1) {  // end of bitmap
            break;
        } else if (c == 2) {  // delta
            if (!b.Has(pos, 2)) Fail("truncated RLE delta");
            // A delta moves right by the first byte and on by whole rows by the second; positions
            // beyond the picture are dropped by put.
            x += b.U8(pos);
            row += b.U8(pos + 1);
            pos += 2;
        } else {  // literal run of c pixels, padded to a 16-bit boundary
            // RLE4 packs two pixels per byte: a run of 5 takes 3 bytes.
            std::size_t bytes = rle4 ? (c + 1) / 2 : c;
            if (!b.Has(pos, bytes)) Fail("truncated RLE run");
            for (unsigned i = 0; i < c; ++i) {
                std::uint8_t v = b.U8(pos + (rle4 ? i / 2 : i));
                put(rle4 ? ((i & 1) ? (v & 15u) : (v >> 4)) : v);
            }
            // Runs are padded to an even byte count: 3 bytes advance pos by 4.
            pos += bytes + (bytes & 1);
        }
    }
}

}  // namespace

TBitmap DecodeBmp(std::span<const std::uint8_t> data) {
    const Bytes b(data);
    const Header h = ReadHeader(b);
    // The int range is checked before the casts below and before the 64-bit size check.
    if (h.width > std::numeric_limits<int>::max() || h.height > std::numeric_limits<int>::max())
        Fail("dimensions out of range");
    // A picture without pixels is refused at once: its other side can still be two billion
    // rows or columns long, and whoever walks them would walk nothing for a long time.
    if (h.width == 0 || h.height == 0)
        Fail("no pixels in a picture of " + std::to_string(h.width) + " x " + std::to_string(h.height));
    // The size is checked before the palette is read or any pixels are allocated.
    CheckPictureSize(h.width, h.height, "BMP");
    const std::vector<std::uint32_t> palette = ReadPalette(b, h);
    const int width = static_cast<int>(h.width), height = static_cast<int>(h.height);
    if (h.compression == kBiRle4 || h.compression == kBiRle8) {
        TBitmap out(width, height);  // pixels the runs skip stay black
        DecodeRle(b, h, palette, out);
        return out;
    }
    // Every row and every pixel up to the width is written by DecodeRows, so the pixels need no
    // fill.
    TBitmap out(width, height, TBitmap::Uninitialised{});  // every row is written
    DecodeRows(b, h, palette, out);
    return out;
}

std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap) {
    // Rows are padded to four bytes: a width of 5 gives 15 bytes, padded to 16.
    const std::size_t stride = (static_cast<std::size_t>(bitmap.Width()) * 3 + 3) / 4 * 4;
    const std::size_t imageSize = stride * static_cast<std::size_t>(bitmap.Height());
    // The 54 bytes are the 14-byte file header and the 40-byte info header; zero-filling leaves
    // the compression as BI_RGB and the row padding as zeros.
    std::vector<std::uint8_t> out(54 + imageSize, 0);
    auto put16 = [&](std::size_t off, std::uint32_t v) {
        out[off] = static_cast<std::uint8_t>(v);
        out[off + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [&](std::size_t off, std::uint32_t v) {
        put16(off, v & 0xFFFF);
        put16(off + 2, v >> 16);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<std::uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(bitmap.Width()));
    // A positive height marks a bottom-up file, so image row y is written to file row height - 1 -
    // y below.
    put32(22, static_cast<std::uint32_t>(bitmap.Height()));
    put16(26, 1);
    put16(28, 24);
    put32(34, static_cast<std::uint32_t>(imageSize));
    put32(38, 2835);  // 72 dpi
    put32(42, 2835);
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* dst = out.data() + 54 + stride * static_cast<std::size_t>(bitmap.Height() - 1 - y);
        const std::uint32_t* src = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Each pixel is written blue, green, red from its low byte up; the top byte is
            // dropped.
            dst[3 * x] = static_cast<std::uint8_t>(src[x]);
            dst[3 * x + 1] = static_cast<std::uint8_t>(src[x] >> 8);
            dst[3 * x + 2] = static_cast<std::uint8_t>(src[x] >> 16);
        }
    }
    return out;
}

}  // namespace quelvard
