#include "profiles/profile_record.h"

namespace quelvard {

std::uint16_t ByteSum16(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint16_t sum = kChecksumStart;
    for (std::size_t i = 0; i < size; ++i) sum = static_cast<std::uint16_t>(sum + bytes[i]);
    return sum;
}

std::uint16_t ProfileChecksum(const TProfile& profile) {
    return ByteSum16(&profile, offsetof(TProfile, Checksum));
}

}  // namespace quelvard
