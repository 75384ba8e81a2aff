// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-16 (the records' names) to and from UTF-8 (files, the command line).
// Unpaired surrogates and malformed UTF-8 become U+FFFD.

#include <string>
#include <string_view>

namespace quelvard {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
// Appends one code point (at most U+10FFFF, not a surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace quelvard
