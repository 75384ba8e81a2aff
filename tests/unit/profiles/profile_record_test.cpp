// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/profile_record.h"

#include <cstring>

#include <gtest/gtest.h>

#include "profiles/profile_store.h"

namespace quelvard {
namespace {

// Raw byte view of a profile, so tests can check the stored layout by offset.
const std::uint8_t* Bytes(const TProfile& p) { return reinterpret_cast<const std::uint8_t*>(&p); }

// The name starts at offset 0 as little-endian UTF-16 "Default1" with a two-byte terminator, and
// bytes 18 to 1083 stay zero. The device, DPI stage and pointer blocks start at 2228, 2238 and
// 2268.
TEST(FactoryProfile, FirstProfileHasTheDocumentedBytes) {
    const TProfile p = FactoryProfile(0);
    const std::uint8_t* b = Bytes(p);
    const std::uint8_t name[] = {'D', 0, 'e', 0, 'f', 0, 'a', 0, 'u', 0, 'l', 0, 't', 0, '1', 0, 0, 0};
    EXPECT_EQ(std::memcmp(b, name, sizeof name), 0);
    for (int i = 18; i < 1084; ++i) ASSERT_EQ(b[i], 0) << "offset " << i;
    const std::uint8_t device[] = {4, 2, 0, 2, 1, 2, 2, 9, 9, 0};  // offsets 2228..2237
    EXPECT_EQ(std::memcmp(b + 2228, device, sizeof device), 0);
    const std::uint8_t stages[] = {1, 9, 0, 0, 0, 1, 9, 4, 0, 1, 1, 9, 9, 0, 2,
                                   1, 0, 9, 0, 3, 1, 0, 0, 9, 4, 1, 0, 9, 9, 5};
    EXPECT_EQ(std::memcmp(b + 2238, stages, sizeof stages), 0);
    const std::uint8_t pointer[] = {10, 0, 0, 0, 0, 38, 2, 0, 0, 3, 0, 0, 0, 0, 6, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(b + 2268, pointer, sizeof pointer), 0);
    const std::uint16_t stored = p.Checksum;  // a copy: the packed field is unaligned
    EXPECT_EQ(stored, ProfileChecksum(p));
    // The checksum is stored low byte first, at offsets 2287 and 2288.
    EXPECT_EQ(b[2287] | (b[2288] << 8), stored);
}

// In factory profile 2, each slot's Function.Button holds the slot index j, unlike the catalogue's
// 0. The slot's first 37 bytes are all zero.
TEST(FactoryProfile, SlotsCarryTheirFactoryFunctionAndNumber) {
    const TProfile p = FactoryProfile(2);
    // Slot j: (kind, text index, key code)
    const int expected[kButtonCount][3] = {{0, 13, 135}, {0, 14, 136}, {0, 15, 137}, {8, 32, 0}, {8, 31, 0},
                                           {8, 56, 0},   {8, 56, 0},   {8, 56, 0},   {8, 56, 0}, {8, 56, 0},
                                           {0, 20, 138}, {0, 21, 139}, {8, 30, 0}};
    for (int j = 0; j < kButtonCount; ++j) {
        const TButtonSlot& s = p.Buttons[j];
        EXPECT_EQ(s.Function.Kind, expected[j][0]) << j;
        EXPECT_EQ(s.Function.NameIndex, expected[j][1]) << j;
        EXPECT_EQ(s.Function.KeyCode, expected[j][2]) << j;
        EXPECT_EQ(s.Function.Button, j);
        const auto* dialog = reinterpret_cast<const std::uint8_t*>(&s);
        for (int i = 0; i < 37; ++i) ASSERT_EQ(dialog[i], 0) << "slot " << j << " byte " << i;
    }
}

TEST(FactoryProfile, ProfilesDifferOnlyInNameColourAndChecksum) {
    const std::uint8_t colours[kProfileCount][3] = {{9, 9, 0}, {0, 9, 0}, {0, 9, 9}, {9, 0, 9}, {9, 0, 0}};
    const TProfile first = FactoryProfile(0);
    for (int i = 0; i < kProfileCount; ++i) {
        TProfile p = FactoryProfile(i);
        EXPECT_EQ(ProfileNameUtf8(p), "Default" + std::to_string(i + 1));
        EXPECT_EQ(std::memcmp(p.LightColor, colours[i], 3), 0);
        // Overwrites the three fields allowed to differ with profile 0's values, so any other
        // difference fails the memcmp.
        std::memcpy(p.Name, first.Name, sizeof p.Name);
        std::memcpy(p.LightColor, first.LightColor, 3);
        p.Checksum = first.Checksum;
        EXPECT_EQ(std::memcmp(&p, &first, sizeof p), 0) << "profile " << i + 1;
    }
}

// The checksum is kChecksumStart plus the byte sum. An all-zero record gives the start value, and
// adding 1 at offset 0, 1083, 2228 or the last summed offset 2286 raises it by exactly 1.
TEST(ProfileChecksum, StartsAtTheStartValueAndSumsBytes) {
    TProfile p;
    std::memset(&p, 0, sizeof p);
    EXPECT_EQ(ProfileChecksum(p), kChecksumStart);
    for (int offset : {0, 1083, 2228, 2286}) {
        TProfile q = p;
        reinterpret_cast<std::uint8_t*>(&q)[offset] += 1;
        EXPECT_EQ(ProfileChecksum(q), static_cast<std::uint16_t>(kChecksumStart + 1)) << offset;
    }
    // The checksum field itself is not summed, and the sum wraps modulo 65536.
    p.Checksum = 0xFFFF;
    EXPECT_EQ(ProfileChecksum(p), kChecksumStart);
    // The 2287 bytes of 0xFF sum to 583185, far past 16 bits, so the expected value is cast to
    // uint16_t. Checksum still holds 0xFFFF from above and is not counted.
    std::memset(&p, 0xFF, offsetof(TProfile, Checksum));
    EXPECT_EQ(ProfileChecksum(p), static_cast<std::uint16_t>(kChecksumStart + 2287 * 255));
}

TEST(ColourLevels, FullLevelIsFullChannelAndBack) {
    // Levels 0 and 9 map to channels 0 and 255, and the reverse picks the nearest level, so 254
    // still reads back as 9 and 240 as 8.
    EXPECT_EQ(LevelToChannel(0), 0);
    EXPECT_EQ(LevelToChannel(9), 255);
    EXPECT_EQ(ChannelToLevel(255), 9);
    EXPECT_EQ(ChannelToLevel(254), 9);  // stored as the nearest level
    EXPECT_EQ(ChannelToLevel(240), 8);
    EXPECT_EQ(ChannelToLevel(0), 0);
}

}  // namespace
}  // namespace quelvard
