// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-16 (the records' names) to and from UTF-8 (files, the command line).
// Unpaired surrogates and malformed UTF-8 become U+FFFD.

#include <string>
#include <string_view>

namespace quelvard {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace quelvard
