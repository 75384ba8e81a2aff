// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two messages a later start sends to the running instance: "exit" and "show". A
// message is three 32-bit values (number, wparam, lparam), twelve bytes little-endian on
// the wire. Both messages carry the same two markers; a message whose number or markers
// differ means nothing and is ignored, as is anything that is not exactly twelve bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace quelvard {

inline constexpr std::uint32_t kInstanceExitMessage = 1135;
inline constexpr std::uint32_t kInstanceShowMessage = 1137;
inline constexpr std::uint32_t kInstanceMarkerW = 0x51564D53;  // "SMVQ" in memory
inline constexpr std::uint32_t kInstanceMarkerL = 0x2F1C6A0D;
inline constexpr std::size_t kInstanceMessageSize = 12;

struct InstanceMessage {
    std::uint32_t Number = 0;
    std::uint32_t WParam = 0;
    std::uint32_t LParam = 0;
    bool operator==(const InstanceMessage&) const = default;
};

enum class InstanceRequest { Exit, Show };

// The message that asks for request, with the markers.
InstanceMessage MessageFor(InstanceRequest request);

std::array<std::uint8_t, kInstanceMessageSize> EncodeInstanceMessage(const InstanceMessage& message);

// The request that bytes carry: nullopt unless they are exactly one message with a known
// number and both markers.
std::optional<InstanceRequest> DecodeInstanceRequest(std::span<const std::uint8_t> bytes);

}  // namespace quelvard
