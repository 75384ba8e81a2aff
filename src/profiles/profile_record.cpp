// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/profile_record.h"

#include <cstring>

namespace quelvard {

std::uint16_t ByteSum16(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint16_t sum = kChecksumStart;
    // The cast back to 16 bits wraps at each step, so the result is the start value plus the byte
    // sum modulo 65536.
    for (std::size_t i = 0; i < size; ++i) sum = static_cast<std::uint16_t>(sum + bytes[i]);
    return sum;
}

std::u16string ReadUtf16Field(const char16_t* field, std::size_t units) {
    std::u16string text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(field);
    for (std::size_t i = 0; i < units; ++i) {
        char16_t unit;
        std::memcpy(&unit, bytes + 2 * i, sizeof unit);
        // A NUL unit ends the text early; without one, all units are taken.
        if (unit == 0) break;
        text += unit;
    }
    return text;
}

void WriteUtf16Field(char16_t* field, std::size_t units, std::u16string_view text) {
    auto* bytes = reinterpret_cast<unsigned char*>(field);
    // All units are zeroed first, so a shorter text ends in NUL and a longer one is cut at units.
    std::memset(bytes, 0, 2 * units);
    for (std::size_t i = 0; i < units && i < text.size(); ++i) {
        const char16_t unit = text[i];
        std::memcpy(bytes + 2 * i, &unit, sizeof unit);
    }
}

std::uint16_t ProfileChecksum(const TProfile& profile) {
    // The sum stops before Checksum, so the stored checksum is not part of its own sum and can be
    // written without changing it.
    return ByteSum16(&profile, offsetof(TProfile, Checksum));
}

}  // namespace quelvard
