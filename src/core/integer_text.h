// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The integer text forms of the configuration files.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quelvard {

// Raised when a text is not a valid integer; the message quotes the text.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
    // For a key of a file, in the user's words:
    // <file>: "VID" = "xyz" is not a valid hexadecimal number
    ConversionError(const std::filesystem::path& file, std::string_view key, std::string_view text, bool hex);
};

// The standard conversion: optional sign, decimal digits, or hexadecimal digits after "$",
// "0x" or "0X" (hexadecimal takes up to 32 bits, as two's complement). Blanks before the
// number are allowed, nothing after it. Out of the 32-bit range raises ConversionError.
int ParseInteger(std::string_view text);

// "%04X" for hexadecimal keys, plain decimal otherwise.
std::string FormatInteger(int value, bool hex);

}  // namespace quelvard
