// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instance_message.h"

namespace quelvard {

namespace {

// Writes little-endian whatever the host's byte order: 0x01020304 becomes the bytes 04 03 02 01.
void Put32(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The inverse of Put32; four bytes must be readable at in.
std::uint32_t Get32(const std::uint8_t* in) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return value;
}

}  // namespace

// Every request other than Exit gets the show number.
InstanceMessage MessageFor(InstanceRequest request) {
    const std::uint32_t number = request == InstanceRequest::Exit ? kInstanceExitMessage : kInstanceShowMessage;
    return {number, kInstanceMarkerW, kInstanceMarkerL};
}

std::array<std::uint8_t, kInstanceMessageSize> EncodeInstanceMessage(const InstanceMessage& message) {
    std::array<std::uint8_t, kInstanceMessageSize> bytes{};
    Put32(&bytes[0], message.Number);
    Put32(&bytes[4], message.WParam);
    Put32(&bytes[8], message.LParam);
    return bytes;
}

// Checking the size first keeps the three four-byte reads at offsets 0, 4 and 8 inside the span.
std::optional<InstanceRequest> DecodeInstanceRequest(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kInstanceMessageSize) return std::nullopt;
    const InstanceMessage message{Get32(&bytes[0]), Get32(&bytes[4]), Get32(&bytes[8])};
    // The markers are checked before the number, so a known number with other markers gives
    // nullopt.
    if (message.WParam != kInstanceMarkerW || message.LParam != kInstanceMarkerL) return std::nullopt;
    if (message.Number == kInstanceExitMessage) return InstanceRequest::Exit;
    if (message.Number == kInstanceShowMessage) return InstanceRequest::Show;
    return std::nullopt;
}

}  // namespace quelvard
