// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes as upper-case hexadecimal pairs separated by blanks ("05 B2 00"), as the tests and
// the command line's trace show reports and commands; or with another separator.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quelvard::test {

inline std::string Hex(std::span<const std::uint8_t> bytes, std::string_view separator = " ") {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        if (!text.empty()) text += separator;
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

}  // namespace quelvard::test
