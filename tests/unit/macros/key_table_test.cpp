// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/key_table.h"

#include <set>

#include <gtest/gtest.h>

namespace quelvard {
namespace {

struct NameCase {
    unsigned vk;
    bool extended;
    const char* name;
    int code;
};

class KeyNameAndCodeTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNameAndCodeTest, GivesNameAndCode) {
    const NameCase& c = GetParam();
    KeyNameCode r = KeyNameAndCode(c.vk, c.extended);
    EXPECT_EQ(r.Name, c.name);
    EXPECT_EQ(r.Code, c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyNameAndCodeTest,
    ::testing::Values(NameCase{0x0D, false, "Enter", 50}, NameCase{0x0D, true, "NPAD Enter", 108},
                      NameCase{0x24, false, "NPAD 7", 100}, NameCase{0x24, true, "Home", 64},
                      NameCase{0x0C, false, "NPAD 5", 98}, NameCase{0x0C, true, "VK_CLEAR", 0},
                      NameCase{0x2E, false, "NPAD .", 105}, NameCase{0x2E, true, "Delete", 59},
                      NameCase{0x10, false, "VK_SHIFT", 0}, NameCase{0x10, true, "VK_SHIFT", 0},
                      NameCase{256, false, "", 0}, NameCase{256, true, "", 0},
                      NameCase{0x41, false, "A", 1}, NameCase{0x5A, true, "Z", 26},
                      NameCase{0x30, false, "0", 37}, NameCase{0x31, false, "1", 28},
                      NameCase{0x7B, false, "F12", 80}, NameCase{0x7C, false, "F13", 0},
                      NameCase{0x87, false, "F24", 0}, NameCase{0xDC, false, "\\|", 45},
                      NameCase{0xDE, false, "'\"", 48}, NameCase{0xC0, false, "`~", 27},
                      NameCase{0x07, false, "0x07", 0}, NameCase{0x3A, false, "0x3A", 0},
                      NameCase{0xFF, false, "0xFF", 0}, NameCase{0x00, false, "0x00", 0},
                      NameCase{0x15, false, "VK_KANA/VK_HANGEUL/VK_HANGUL", 0},
                      NameCase{0xFE, false, "VK_OEM_CLEAR", 0}, NameCase{0xA5, false, "R-ALT", 132},
                      NameCase{0xB7, false, "Calculator", 126}, NameCase{0x6F, false, "NPAD /", 103}));

// Walks all 256 table entries: each must have a non-empty name, and any entry with a nonzero code
// must have a code not seen before and no higher than 134.
TEST(KeyTable, HasOneHundredTwentyOneDistinctCodes) {
    std::set<int> codes;
    int coded = 0;
    for (unsigned vk = 0; vk < 256; ++vk) {
        const KeyTableEntry& e = KeyTable(vk);
        EXPECT_FALSE(e.Name.empty()) << vk;
        // A code of 0 marks an entry without a code, so it is neither counted nor checked for
        // duplicates.
        if (e.Code == 0) continue;
        ++coded;
        EXPECT_TRUE(codes.insert(e.Code).second) << "duplicate code " << int(e.Code);
        EXPECT_LE(e.Code, 134);
    }
    // Of the 256 entries, exactly 121 carry a code.
    EXPECT_EQ(coded, 121);
    // These codes are never given to any entry, whether inside the 1..134 range or above it.
    for (int unused : {40, 49, 51, 55, 56, 85, 86, 87, 88, 89, 90, 91, 108, 135, 140, 141}) {
        EXPECT_EQ(codes.count(unused), 0u) << unused;
    }
}

// Maps a code back to its virtual key and extended flag; the key and flag are only compared when
// the code is found.
TEST(VirtualKeyOfCode, EdgeCases) {
    struct Case {
        int code;
        bool found;
        int vk;
        bool extended;
    };
    // Code 108 comes back as 0x0D with the extended flag, while code 50 gives the same key without
    // it. Codes 0, 40, 135, 142 and 255 are not found.
    const Case cases[] = {{58, true, 0x2D, true},  {93, true, 0x60, false}, {108, true, 0x0D, true},
                          {50, true, 0x0D, false}, {67, true, 0x22, true},  {1, true, 0x41, false},
                          {0, false, 0, false},    {40, false, 0, false},   {135, false, 0, false},
                          {142, false, 0, false},  {255, false, 0, false}};
    for (const Case& c : cases) {
        // The cast keeps every case, 255 included, inside the one-byte argument range.
        VirtualKey r = VirtualKeyOfCode(static_cast<std::uint8_t>(c.code));
        EXPECT_EQ(r.Found, c.found) << c.code;
        if (!c.found) continue;
        EXPECT_EQ(r.Key, c.vk) << c.code;
        EXPECT_EQ(r.Extended, c.extended) << c.code;
    }
}

// Every code from 0 to 255 that VirtualKeyOfCode finds must give the same code back through
// KeyNameAndCode, together with a non-empty name.
TEST(VirtualKeyOfCode, RoundTripsThroughKeyNameAndCode) {
    int found = 0;
    for (int code = 0; code < 256; ++code) {
        VirtualKey vk = VirtualKeyOfCode(static_cast<std::uint8_t>(code));
        if (!vk.Found) continue;
        ++found;
        KeyNameCode back = KeyNameAndCode(vk.Key, vk.Extended);
        EXPECT_EQ(back.Code, code) << "virtual key " << int(vk.Key);
        EXPECT_FALSE(back.Name.empty());
    }
    EXPECT_EQ(found, 122);  // the 121 table codes and keypad Enter
}

// Each pair is a code and its expected wire number. Code 0 and codes above 141 give 0. Codes 135
// to 141 have no table entry, yet 135, 139, 140 and 141 still give nonzero numbers.
TEST(WireKeyNumber, FollowsTheTable) {
    const std::pair<int, int> cases[] = {{0, 0},     {1, 31},    {26, 46},   {27, 1},    {28, 2},
                                         {37, 11},   {38, 12},   {46, 30},   {47, 40},   {57, 61},
                                         {58, 75},   {67, 86},   {68, 110},  {69, 112},  {83, 126},
                                         {84, 129},  {91, 107},  {92, 90},   {93, 99},   {108, 108},
                                         {109, 150}, {126, 167}, {127, 58},  {134, 128}, {135, 181},
                                         {139, 185}, {140, 136}, {141, 137}, {142, 0},   {200, 0}};
    for (auto [code, wire] : cases) EXPECT_EQ(WireKeyNumber(static_cast<std::uint8_t>(code)), wire) << code;
}

}  // namespace
}  // namespace quelvard
