// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/instance_message.h"
#include "support/hex.h"

namespace quelvard {
namespace {

// Copies the encoded bytes into a vector, which the cases below can lengthen, shorten or print as
// hex.
std::vector<std::uint8_t> Wire(const InstanceMessage& message) {
    const auto bytes = EncodeInstanceMessage(message);
    return {bytes.begin(), bytes.end()};
}

// Each 32-bit word is written lowest byte first, in the order number, W marker, L marker. For
// example, 0x0000046F becomes 6F 04 00 00 and 0xA0B0C0D0 becomes D0 C0 B0 A0.
TEST(InstanceMessage, IsThreeLittleEndianWords) {
    EXPECT_EQ(test::Hex(Wire({0x0000046F, 0x11223344, 0xA0B0C0D0})), "6F 04 00 00 44 33 22 11 D0 C0 B0 A0");
    EXPECT_EQ(MessageFor(InstanceRequest::Exit), (InstanceMessage{1135, kInstanceMarkerW, kInstanceMarkerL}));
    EXPECT_EQ(MessageFor(InstanceRequest::Show), (InstanceMessage{1137, kInstanceMarkerW, kInstanceMarkerL}));
    // The markers must differ, or a message with swapped markers could not be told apart.
    EXPECT_NE(kInstanceMarkerW, kInstanceMarkerL);
}

// Decoding accepts only exactly 12 bytes whose number is one of the two requests, with both
// markers matching exactly and in order. A neighbouring number, the request number moved into the
// high half, one flipped bit, swapped or zero markers, and one byte too few or too many all give
// no request.
TEST(InstanceMessage, OnlyAKnownNumberWithBothMarkersIsARequest) {
    const std::uint32_t w = kInstanceMarkerW;
    const std::uint32_t l = kInstanceMarkerL;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<InstanceRequest> request;
    };
    std::vector<std::uint8_t> longer = Wire({1137, w, l});
    longer.push_back(0);
    std::vector<std::uint8_t> shorter = Wire({1137, w, l});
    shorter.pop_back();
    const std::vector<Case> cases{
        {"exit", Wire({1135, w, l}), InstanceRequest::Exit},
        {"show", Wire({1137, w, l}), InstanceRequest::Show},
        {"1136 between them", Wire({1136, w, l}), std::nullopt},
        {"1134", Wire({1134, w, l}), std::nullopt},
        {"show in the high half", Wire({1137u << 16, w, l}), std::nullopt},
        {"zero", Wire({0, w, l}), std::nullopt},
        {"wparam off by one bit", Wire({1137, w ^ 0x00010000, l}), std::nullopt},
        {"lparam off by one bit", Wire({1135, w, l ^ 1}), std::nullopt},
        {"markers swapped", Wire({1137, l, w}), std::nullopt},
        {"no markers", Wire({1135, 0, 0}), std::nullopt},
        {"one byte short", shorter, std::nullopt},
        {"one byte over", longer, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeInstanceRequest(c.bytes), c.request) << c.name;
    }
}

}  // namespace
}  // namespace quelvard
