// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/key_table.h"

#include <array>
#include <cstdio>
#include <string>

namespace quelvard {

namespace {

// A virtual-key code, its display name and its key code. A code of 0 means the mouse cannot send
// the key.
struct NamedKey {
    unsigned vk;
    const char* name;
    std::uint8_t code;
};

// Keys the mouse can send.
constexpr NamedKey kCodedKeys[] = {
    {0x08, "Backspace", 41}, {0x09, "TAB", 42}, {0x14, "CapsLock", 46}, {0x0D, "Enter", 50},
    {0x20, "Spacebar", 57}, {0x2D, "Insert", 58}, {0x2E, "Delete", 59}, {0x25, "Left", 60},
    {0x27, "Right", 61}, {0x26, "Up", 62}, {0x28, "Down", 63}, {0x24, "Home", 64},
    {0x23, "End", 65}, {0x21, "PageUp", 66}, {0x22, "PageDown", 67}, {0x1B, "Esc", 68},
    {0x2C, "PrintScreen", 81}, {0x91, "ScrollLock", 82}, {0x13, "Pause", 83}, {0x5D, "Menu", 84},
    {0x90, "NumLock", 92}, {0x6F, "NPAD /", 103}, {0x6A, "NPAD *", 104}, {0x6E, "NPAD .", 105},
    {0x6D, "NPAD -", 106}, {0x6B, "NPAD +", 107}, {0xA6, "WWW Back", 109},
    {0xA7, "WWW Forward", 110}, {0xA9, "WWW Stop", 111}, {0xA8, "WWW Refresh", 112},
    {0xAA, "WWW Search", 113}, {0xAB, "WWW Favorites", 114}, {0xAC, "WWW Home", 115},
    {0xB4, "E-Mail", 116}, {0xAD, "Mute", 117}, {0xAE, "Volume-", 118}, {0xAF, "Volume+", 119},
    {0xB3, "Play/Pause", 120}, {0xB2, "Stop", 121}, {0xB1, "Prev Track", 122},
    {0xB0, "Next Track", 123}, {0xB5, "MediaSelect", 124}, {0xB6, "MyComputer", 125},
    {0xB7, "Calculator", 126}, {0xA2, "L-CTRL", 127}, {0xA3, "R-CTRL", 128},
    {0xA0, "L-SHIFT", 129}, {0xA1, "R-SHIFT", 130}, {0xA4, "L-ALT", 131}, {0xA5, "R-ALT", 132},
    {0x5B, "L-WIN", 133}, {0x5C, "R-WIN", 134},
    {0xC0, "`~", 27}, {0xBD, "-_", 38}, {0xBB, "=+", 39}, {0xDB, "[{", 43}, {0xDD, "]}", 44},
    {0xDC, "\\|", 45}, {0xBA, ";:", 47}, {0xDE, "'\"", 48}, {0xBC, ",<", 52}, {0xBE, ".>", 53},
    {0xBF, "/?", 54},
};

// Keys without a code named after their Windows constant.
constexpr NamedKey kConstantNames[] = {
    {0x01, "VK_LBUTTON", 0}, {0x02, "VK_RBUTTON", 0}, {0x03, "VK_CANCEL", 0},
    {0x04, "VK_MBUTTON", 0}, {0x05, "VK_XBUTTON1", 0}, {0x06, "VK_XBUTTON2", 0},
    {0x0C, "VK_CLEAR", 0}, {0x10, "VK_SHIFT", 0}, {0x11, "VK_CONTROL", 0}, {0x12, "VK_MENU", 0},
    {0x15, "VK_KANA/VK_HANGEUL/VK_HANGUL", 0}, {0x17, "VK_JUNJA", 0}, {0x18, "VK_FINAL", 0},
    {0x19, "VK_HANJA/VK_KANJI", 0}, {0x1C, "VK_CONVERT", 0}, {0x1D, "VK_NONCONVERT", 0},
    {0x1E, "VK_ACCEPT", 0}, {0x1F, "VK_MODECHANGE", 0}, {0x29, "VK_SELECT", 0},
    {0x2A, "VK_PRINT", 0}, {0x2B, "VK_EXECUTE", 0}, {0x2F, "VK_HELP", 0}, {0x5F, "VK_SLEEP", 0},
    {0x6C, "VK_SEPARATOR", 0}, {0x92, "VK_OEM_NEC_EQUAL/VK_OEM_FJ_JISHO", 0},
    {0x93, "VK_OEM_FJ_MASSHOU", 0}, {0x94, "VK_OEM_FJ_TOUROKU", 0}, {0x95, "VK_OEM_FJ_LOYA", 0},
    {0x96, "VK_OEM_FJ_ROYA", 0}, {0xDF, "VK_OEM_8", 0}, {0xE1, "VK_OEM_AX", 0},
    {0xE2, "VK_OEM_102", 0}, {0xE3, "VK_ICO_HELP", 0}, {0xE4, "VK_ICO_00", 0},
    {0xE5, "VK_PROCESSKEY", 0}, {0xE6, "VK_ICO_CLEAR", 0}, {0xE7, "VK_PACKET", 0},
    {0xE9, "VK_OEM_RESET", 0}, {0xEA, "VK_OEM_JUMP", 0}, {0xEB, "VK_OEM_PA1", 0},
    {0xEC, "VK_OEM_PA2", 0}, {0xED, "VK_OEM_PA3", 0}, {0xEE, "VK_OEM_WSCTRL", 0},
    {0xEF, "VK_OEM_CUSEL", 0}, {0xF0, "VK_OEM_ATTN", 0}, {0xF1, "VK_OEM_FINISH", 0},
    {0xF2, "VK_OEM_COPY", 0}, {0xF3, "VK_OEM_AUTO", 0}, {0xF4, "VK_OEM_ENLW", 0},
    {0xF5, "VK_OEM_BACKTAB", 0}, {0xF6, "VK_ATTN", 0}, {0xF7, "VK_CRSEL", 0},
    {0xF8, "VK_EXSEL", 0}, {0xF9, "VK_EREOF", 0}, {0xFA, "VK_PLAY", 0}, {0xFB, "VK_ZOOM", 0},
    {0xFC, "VK_NONAME", 0}, {0xFD, "VK_PA1", 0}, {0xFE, "VK_OEM_CLEAR", 0},
};

// The names and entries for all 256 virtual-key codes, built once. Each entry's Name views a
// string in this object's own names array, so a Table must stay where it was built. The
// function-local static below never moves.
struct Table {
    std::array<std::string, 256> names;
    std::array<KeyTableEntry, 256> entries{};
    // The fill steps run in order and later steps overwrite earlier ones. Defaults come first,
    // then the letter, digit, function-key and keypad ranges, then kCodedKeys, and last
    // kConstantNames for names only. A code set by no step stays 0.
    Table() {
        std::array<std::uint8_t, 256> codes{};
        // Unnamed entries: "0x" and the code in two upper-case hexadecimal digits.
        for (unsigned vk = 0; vk < 256; ++vk) {
            // "0xFF" and its terminator need five bytes.
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", vk);
            names[vk] = buf;
        }
        // Letters A..Z at 0x41..0x5A take key codes 1..26.
        for (unsigned vk = 0; vk < 26; ++vk) {
            names[0x41 + vk] = std::string(1, static_cast<char>('A' + vk));
            codes[0x41 + vk] = static_cast<std::uint8_t>(1 + vk);
        }
        // Digits 1..9 at 0x31..0x39 take codes 28..36. Digit 0 is set apart below with code 37.
        for (unsigned d = 1; d <= 9; ++d) {
            names[0x30 + d] = std::string(1, static_cast<char>('0' + d));
            codes[0x30 + d] = static_cast<std::uint8_t>(27 + d);
        }
        names[0x30] = "0";
        codes[0x30] = 37;
        for (unsigned f = 0; f < 24; ++f) {
            names[0x70 + f] = "F" + std::to_string(f + 1);
            // All 24 function keys get names, but only F1..F12 get codes (69..80). F13..F24 keep
            // code 0.
            if (f < 12) codes[0x70 + f] = static_cast<std::uint8_t>(69 + f);
        }
        for (unsigned n = 0; n < 10; ++n) {
            names[0x60 + n] = "NPAD " + std::to_string(n);
            // Keypad digits at 0x60..0x69 take codes 93..102. VirtualKeyOfCode inverts this range
            // directly.
            codes[0x60 + n] = static_cast<std::uint8_t>(93 + n);
        }
        for (const NamedKey& k : kCodedKeys) {
            names[k.vk] = k.name;
            codes[k.vk] = k.code;
        }
        // Only the names are replaced. These keys keep the code the earlier steps gave them.
        for (const NamedKey& k : kConstantNames) names[k.vk] = k.name;
        for (unsigned vk = 0; vk < 256; ++vk) entries[vk] = {names[vk], codes[vk]};
    }
};

// Built on the first call. Initialisation of a function-local static happens once, even with
// concurrent callers.
const Table& TheTable() {
    static const Table table;
    return table;
}

// Keypad keys that arrive under navigation codes while Num Lock is off.
unsigned KeypadOfNavigation(unsigned vk) {
    // Example: 0x25 becomes 0x64, which the table names "NPAD 4" with code 97. Codes not listed
    // here are returned unchanged.
    switch (vk) {
        case 0x0C: return 0x65;
        case 0x21: return 0x69;
        case 0x22: return 0x63;
        case 0x23: return 0x61;
        case 0x24: return 0x67;
        case 0x25: return 0x64;
        case 0x26: return 0x68;
        case 0x27: return 0x66;
        case 0x28: return 0x62;
        case 0x2D: return 0x60;
        case 0x2E: return 0x6E;
        default: return vk;
    }
}

// Indexed by key code (0..142) and read only through WireKeyNumber.
constexpr std::uint8_t kWireKeys[kWireKeyTableSize] = {
    0,
    // 1..26: A..Z
    31, 50, 48, 33, 19, 34, 35, 36, 24, 37, 38, 39, 52, 51, 25, 26, 17, 20, 32, 21, 23, 49, 18, 47, 22, 46,
    1,                                       // 27
    2, 3, 4, 5, 6, 7, 8, 9, 10, 11,          // 28..37
    12, 13, 14, 15, 16, 27, 28, 29, 30,      // 38..46
    40, 41, 42, 43, 45, 53, 54, 55, 56, 59, 61,  // 47..57
    75, 76, 79, 89, 83, 84, 80, 81, 85, 86,  // 58..67
    110,                                     // 68
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126,  // 69..83
    129, 130, 131, 132, 133, 134, 135, 107,  // 84..91
    90,                                      // 92
    99, 93, 98, 103, 92, 97, 102, 91, 96, 101, 95, 100, 104, 105, 106, 108,  // 93..108
    150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167,  // 109..126
    58, 64, 44, 57, 60, 62, 127, 128,        // 127..134
    181, 182, 183, 184, 185,                 // 135..139
    136, 137,                                // 140, 141
    0,                                       // 142
};

}  // namespace

// Only the low byte is used, so 0x141 reads the same entry as 0x41.
const KeyTableEntry& KeyTable(unsigned virtualKey) { return TheTable().entries[virtualKey & 0xFF]; }

KeyNameCode KeyNameAndCode(unsigned virtualKey, bool extended) {
    // Unlike KeyTable, a code above 255 is not wrapped. It gives an empty name and code 0.
    if (virtualKey > 255) return {"", 0};
    // No table entry holds code 108, so keypad Enter is only reachable through this extended case.
    if (extended && virtualKey == 0x0D) return {"NPAD Enter", 108};
    // Only non-extended events are remapped. Non-extended 0x25 gives "NPAD 4"/97, while extended
    // 0x25 keeps "Left"/60.
    if (!extended) virtualKey = KeypadOfNavigation(virtualKey);
    const KeyTableEntry& e = KeyTable(virtualKey);
    return {e.Name, e.Code};
}

// The inverse of KeyNameAndCode. Its Extended result is chosen so that passing Key and Extended
// back to KeyNameAndCode returns the same code.
VirtualKey VirtualKeyOfCode(std::uint8_t code) {
    if (code == 0 || code >= 142) return {false, 0, false};
    // The keypad digits are computed directly, e.g. code 97 gives 0x64, not extended.
    if (code >= 93 && code <= 102) return {true, static_cast<std::uint8_t>(0x60 + code - 93), false};
    if (code == 108) return {true, 0x0D, true};
    // Codes 58..67 sit on navigation virtual keys. Marking them extended stops KeyNameAndCode from
    // turning them into keypad keys.
    const bool extended = code >= 58 && code <= 67;
    // Returns the lowest virtual-key code carrying the code. The mouse-button codes 135..139 are
    // in no entry and fall through to not found.
    for (unsigned vk = 0; vk < 256; ++vk) {
        if (KeyTable(vk).Code == code) return {true, static_cast<std::uint8_t>(vk), extended};
    }
    return {false, 0, false};
}

std::uint8_t WireKeyNumber(std::uint8_t code) {
    // The bounds check keeps codes 143..255 from reading past the table.
    return code < kWireKeyTableSize ? kWireKeys[code] : 0;
}

std::string KeyCodeName(std::uint8_t code) {
    // The mouse-button codes and 0 are in no key-table entry, so they are named here before the
    // table lookup.
    switch (code) {
        case kMouseLeftCode: return "Mouse Left";
        case kMouseRightCode: return "Mouse Right";
        case kMouseMiddleCode: return "Mouse Middle";
        case kMouseBackwardCode: return "Mouse Backward";
        case kMouseForwardCode: return "Mouse Forward";
        case 0: return "none";
        case 108: return "NPAD Enter";
        default: break;
    }
    VirtualKey vk = VirtualKeyOfCode(code);
    if (vk.Found) return std::string(KeyNameAndCode(vk.Key, vk.Extended).Name);
    // For example, code 140 gives "#140".
    return "#" + std::to_string(code);
}

}  // namespace quelvard
