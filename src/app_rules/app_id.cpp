// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_rules/app_id.h"

#include <cstddef>
#include <optional>

#include "core/utf_text.h"

namespace quelvard {
namespace {

// Decodes the code point at text[pos]; its length goes to length. Nothing when the bytes
// there are not a well-formed UTF-8 sequence.
std::optional<char32_t> DecodeAt(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    std::size_t count = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        count = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (pos + count > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    length = count;
    return c;
}

bool In(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Upper case letters whose lower case follows them directly (the even or the odd ones of
// a range, as the range's first upper case letter says).
bool PairedUpper(char32_t c, char32_t first, char32_t last) { return In(c, first, last) && (c - first) % 2 == 0; }

// The simple case fold of one code point.
char32_t Fold(char32_t c) {
    if (In(c, 'A', 'Z')) return c + 0x20;
    if (c < 0x80) return c;
    if (c == 0xB5) return 0x3BC;  // the micro sign folds to the Greek mu
    if (In(c, 0xC0, 0xDE) && c != 0xD7) return c + 0x20;
    if (PairedUpper(c, 0x100, 0x12E) || PairedUpper(c, 0x132, 0x136) || PairedUpper(c, 0x139, 0x147) ||
        PairedUpper(c, 0x14A, 0x176) || PairedUpper(c, 0x179, 0x17D)) {
        return c + 1;
    }
    if (c == 0x178) return 0xFF;
    if (c == 0x17F) return 's';
    if (c == 0x386) return 0x3AC;
    if (In(c, 0x388, 0x38A)) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (In(c, 0x38E, 0x38F)) return c + 63;
    if (In(c, 0x391, 0x3A1) || In(c, 0x3A3, 0x3AB)) return c + 0x20;
    if (c == 0x3C2) return 0x3C3;  // final sigma
    if (In(c, 0x400, 0x40F)) return c + 0x50;
    if (In(c, 0x410, 0x42F)) return c + 0x20;
    if (PairedUpper(c, 0x460, 0x480) || PairedUpper(c, 0x48A, 0x4BE) || PairedUpper(c, 0x4C1, 0x4CD) ||
        PairedUpper(c, 0x4D0, 0x52E)) {
        return c + 1;
    }
    if (c == 0x4C0) return 0x4CF;
    if (In(c, 0x531, 0x556)) return c + 0x30;
    if (PairedUpper(c, 0x1E00, 0x1E94) || PairedUpper(c, 0x1EA0, 0x1EFE)) return c + 1;
    if (c == 0x1E9E) return 0xDF;  // capital sharp s
    if (In(c, 0xFF21, 0xFF3A)) return c + 0x20;
    return c;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = 0;
        if (!DecodeAt(text, pos, length)) return false;
        pos += length;
    }
    return true;
}

std::string FoldAppId(std::string_view id) {
    std::string out;
    out.reserve(id.size());
    for (std::size_t pos = 0; pos < id.size();) {
        std::size_t length = 0;
        if (const std::optional<char32_t> c = DecodeAt(id, pos, length)) {
            AppendUtf8(out, Fold(*c));
            pos += length;
        } else {
            out += id[pos++];
        }
    }
    return out;
}

bool SameAppId(std::string_view a, std::string_view b) { return FoldAppId(a) == FoldAppId(b); }

}  // namespace quelvard
