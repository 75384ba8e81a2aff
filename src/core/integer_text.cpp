// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/integer_text.h"

#include <cstdint>
#include <cstdio>

namespace quelvard {

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' is not a valid integer value") {}

ConversionError::ConversionError(const std::filesystem::path& file, std::string_view key, std::string_view text,
                                 bool hex)
    : std::runtime_error(file.string() + ": \"" + std::string(key) + "\" = \"" + std::string(text) +
                         "\" is not a valid " + (hex ? "hexadecimal number" : "number")) {}

// Accepts leading spaces or tabs, one sign, then "$" or "0x"/"0X" for hex. Trailing blanks and any
// other character throw, as does a sign or prefix with no digits after it.
int ParseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= text.size()) throw ConversionError(text);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            throw ConversionError(text);
        }
        value = value * (hex ? 16 : 10) + digit;
        // Checking after every digit keeps value far below the 64-bit limit. The decimal bound
        // 0x80000000 admits "-2147483648".
        if (value > (hex ? 0xFFFFFFFFull : 0x80000000ull)) throw ConversionError(text);
    }
    // Hex covers the full 32-bit pattern and wraps: "0xFFFFFFFF" gives -1, and "-0x1" negates the
    // bits to give -1 as well.
    if (hex) {
        auto bits = static_cast<std::uint32_t>(value);
        if (negative) bits = ~bits + 1u;
        return static_cast<std::int32_t>(bits);
    }
    // A positive 2147483648 is rejected here; only its negative form fits in int.
    if (!negative && value > 0x7FFFFFFFull) throw ConversionError(text);
    return negative ? static_cast<int>(-static_cast<std::int64_t>(value)) : static_cast<int>(value);
}

// "%04X" pads to four digits, e.g. 0x0001 gives "0001", and a negative value prints its 32-bit
// pattern, e.g. -1 gives "FFFFFFFF", which ParseInteger reads back as -1 once "0x" is prepended.
// Sixteen bytes fit "-2147483648".
std::string FormatInteger(int value, bool hex) {
    char buffer[16];
    if (hex) {
        std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%d", value);
    }
    return buffer;
}

}  // namespace quelvard
