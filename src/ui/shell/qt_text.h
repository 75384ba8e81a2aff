// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts between the system's UTF-16 strings and Qt's.

#include <QString>

#include <string>
#include <string_view>

namespace quelvard {

inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString Utf8ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

}  // namespace quelvard
