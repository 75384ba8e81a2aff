// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Key codes: the mouse's own one-byte key numbering (1..134 keys, 135..139 the mouse
// buttons Left, Right, Middle, Backward, Forward, 0 none). The key table translates
// Windows virtual-key codes (what keyboard events are mapped to) to names and key codes;
// the wire key table gives the number sent to the mouse for each key code.

#include <cstdint>
#include <string>
#include <string_view>

namespace quelvard {

struct KeyTableEntry {
    std::string_view Name;
    std::uint8_t Code;  // 0: the mouse cannot send the key
};

inline constexpr std::uint8_t kMouseLeftCode = 135;
inline constexpr std::uint8_t kMouseRightCode = 136;
inline constexpr std::uint8_t kMouseMiddleCode = 137;
inline constexpr std::uint8_t kMouseBackwardCode = 138;
inline constexpr std::uint8_t kMouseForwardCode = 139;
inline constexpr int kWireKeyTableSize = 143;

// The 256 entries indexed by virtual-key code.
const KeyTableEntry& KeyTable(unsigned virtualKey);

struct KeyNameCode {
    std::string_view Name;
    std::uint8_t Code;
};
KeyNameCode KeyNameAndCode(unsigned virtualKey, bool extended);

struct VirtualKey {
    bool Found;
    std::uint8_t Key;
    bool Extended;
};
VirtualKey VirtualKeyOfCode(std::uint8_t code);

// Entry code of the wire key table; codes above 142 give 0.
std::uint8_t WireKeyNumber(std::uint8_t code);

// A readable name of a key code for event lists: the key table's name, the mouse
// buttons' names, or "#code".
std::string KeyCodeName(std::uint8_t code);

}  // namespace quelvard
