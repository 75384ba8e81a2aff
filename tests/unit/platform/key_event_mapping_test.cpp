// SPDX-License-Identifier: GPL-3.0-or-later
// Key events as Qt delivers them on Linux (X keysym + X keycode), through the Windows code
// they map to, into the key table: every key a PC keyboard has that the key table knows must
// give the key table's code.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "macros/key_table.h"
#include "platform/qt/key_event_mapping.h"

namespace quelvard {
namespace {

// The key code a keysym + keycode records: mapping, then the key table. -1: no Windows key.
int RecordedCode(std::uint32_t keysym, std::uint32_t scanCode) {
    const std::optional<WindowsKey> key = WindowsKeyOf(keysym, scanCode);
    return key ? KeyNameAndCode(key->VirtualKey, key->Extended).Code : -1;
}

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// What a PC keyboard (US layout, xkeyboard-config's evdev keycodes) sends for each key of
// the key table: the keysym, the keycode, and the key table's name and code for that key,
// and whether Windows reports the key as extended.
struct PcKey {
    const char* name;
    std::uint32_t keysym;
    std::uint32_t scanCode;
    int code;
    bool extended;
};

constexpr bool E = true;
constexpr bool N = false;

constexpr PcKey kPcKeys[] = {
    {"A", XK_a, 38, 1, N}, {"B", XK_b, 56, 2, N}, {"C", XK_c, 54, 3, N}, {"D", XK_d, 40, 4, N},
    {"E", XK_e, 26, 5, N}, {"F", XK_f, 41, 6, N}, {"G", XK_g, 42, 7, N}, {"H", XK_h, 43, 8, N},
    {"I", XK_i, 31, 9, N}, {"J", XK_j, 44, 10, N}, {"K", XK_k, 45, 11, N}, {"L", XK_l, 46, 12, N},
    {"M", XK_m, 58, 13, N}, {"N", XK_n, 57, 14, N}, {"O", XK_o, 32, 15, N}, {"P", XK_p, 33, 16, N},
    {"Q", XK_q, 24, 17, N}, {"R", XK_r, 27, 18, N}, {"S", XK_s, 39, 19, N}, {"T", XK_t, 28, 20, N},
    {"U", XK_u, 30, 21, N}, {"V", XK_v, 55, 22, N}, {"W", XK_w, 25, 23, N}, {"X", XK_x, 53, 24, N},
    {"Y", XK_y, 29, 25, N}, {"Z", XK_z, 52, 26, N},
    {"`~", XK_grave, 49, 27, N},
    {"1", XK_1, 10, 28, N}, {"2", XK_2, 11, 29, N}, {"3", XK_3, 12, 30, N}, {"4", XK_4, 13, 31, N},
    {"5", XK_5, 14, 32, N}, {"6", XK_6, 15, 33, N}, {"7", XK_7, 16, 34, N}, {"8", XK_8, 17, 35, N},
    {"9", XK_9, 18, 36, N}, {"0", XK_0, 19, 37, N},
    {"-_", XK_minus, 20, 38, N}, {"=+", XK_equal, 21, 39, N}, {"Backspace", XK_BackSpace, 22, 41, N},
    {"TAB", XK_Tab, 23, 42, N}, {"[{", XK_bracketleft, 34, 43, N}, {"]}", XK_bracketright, 35, 44, N},
    {"\\|", XK_backslash, 51, 45, N}, {"CapsLock", XK_Caps_Lock, 66, 46, N},
    {";:", XK_semicolon, 47, 47, N}, {"'\"", XK_apostrophe, 48, 48, N}, {"Enter", XK_Return, 36, 50, N},
    {",<", XK_comma, 59, 52, N}, {".>", XK_period, 60, 53, N}, {"/?", XK_slash, 61, 54, N},
    {"Spacebar", XK_space, 65, 57, N},
    {"Insert", XK_Insert, 118, 58, E}, {"Delete", XK_Delete, 119, 59, E}, {"Left", XK_Left, 113, 60, E},
    {"Right", XK_Right, 114, 61, E}, {"Up", XK_Up, 111, 62, E}, {"Down", XK_Down, 116, 63, E},
    {"Home", XK_Home, 110, 64, E}, {"End", XK_End, 115, 65, E}, {"PageUp", XK_Prior, 112, 66, E},
    {"PageDown", XK_Next, 117, 67, E},
    {"Esc", XK_Escape, 9, 68, N},
    {"F1", XK_F1, 67, 69, N}, {"F2", XK_F2, 68, 70, N}, {"F3", XK_F3, 69, 71, N}, {"F4", XK_F4, 70, 72, N},
    {"F5", XK_F5, 71, 73, N}, {"F6", XK_F6, 72, 74, N}, {"F7", XK_F7, 73, 75, N}, {"F8", XK_F8, 74, 76, N},
    {"F9", XK_F9, 75, 77, N}, {"F10", XK_F10, 76, 78, N}, {"F11", XK_F11, 95, 79, N},
    {"F12", XK_F12, 96, 80, N},
    {"PrintScreen", XK_Print, 107, 81, E}, {"ScrollLock", XK_Scroll_Lock, 78, 82, N},
    {"Pause", XK_Pause, 127, 83, N}, {"Menu", XK_Menu, 135, 84, E},
    // The keypad with Num Lock on.
    {"NumLock", XK_Num_Lock, 77, 92, E},
    {"NPAD 0", XK_KP_0, 90, 93, N}, {"NPAD 1", XK_KP_1, 87, 94, N}, {"NPAD 2", XK_KP_2, 88, 95, N},
    {"NPAD 3", XK_KP_3, 89, 96, N}, {"NPAD 4", XK_KP_4, 83, 97, N}, {"NPAD 5", XK_KP_5, 84, 98, N},
    {"NPAD 6", XK_KP_6, 85, 99, N}, {"NPAD 7", XK_KP_7, 79, 100, N}, {"NPAD 8", XK_KP_8, 80, 101, N},
    {"NPAD 9", XK_KP_9, 81, 102, N},
    {"NPAD /", XK_KP_Divide, 106, 103, E}, {"NPAD *", XK_KP_Multiply, 63, 104, N},
    {"NPAD .", XK_KP_Decimal, 91, 105, N}, {"NPAD -", XK_KP_Subtract, 82, 106, N},
    {"NPAD +", XK_KP_Add, 86, 107, N}, {"NPAD Enter", XK_KP_Enter, 104, 108, E},
    // The keypad with Num Lock off (or with Shift): still the keypad keys.
    {"NPAD 0", XK_KP_Insert, 90, 93, N}, {"NPAD 1", XK_KP_End, 87, 94, N}, {"NPAD 2", XK_KP_Down, 88, 95, N},
    {"NPAD 3", XK_KP_Next, 89, 96, N}, {"NPAD 4", XK_KP_Left, 83, 97, N}, {"NPAD 5", XK_KP_Begin, 84, 98, N},
    {"NPAD 6", XK_KP_Right, 85, 99, N}, {"NPAD 7", XK_KP_Home, 79, 100, N}, {"NPAD 8", XK_KP_Up, 80, 101, N},
    {"NPAD 9", XK_KP_Prior, 81, 102, N}, {"NPAD .", XK_KP_Delete, 91, 105, N},
    // Browser, mail, media and launch keys, as a USB multimedia keyboard sends them.
    {"WWW Back", XF86XK_Back, 166, 109, E}, {"WWW Forward", XF86XK_Forward, 167, 110, E},
    {"WWW Stop", XK_Cancel, 136, 111, E}, {"WWW Refresh", XF86XK_Reload, 181, 112, E},
    {"WWW Search", XF86XK_Search, 225, 113, E}, {"WWW Favorites", XF86XK_Favorites, 164, 114, E},
    {"WWW Home", XF86XK_HomePage, 180, 115, E}, {"E-Mail", XF86XK_Mail, 163, 116, E},
    {"Mute", XF86XK_AudioMute, 121, 117, E}, {"Volume-", XF86XK_AudioLowerVolume, 122, 118, E},
    {"Volume+", XF86XK_AudioRaiseVolume, 123, 119, E}, {"Play/Pause", XF86XK_AudioPlay, 172, 120, E},
    {"Stop", XF86XK_AudioStop, 174, 121, E}, {"Prev Track", XF86XK_AudioPrev, 173, 122, E},
    {"Next Track", XF86XK_AudioNext, 171, 123, E}, {"MediaSelect", XF86XK_Tools, 179, 124, E},
    {"MyComputer", XF86XK_Explorer, 152, 125, E}, {"Calculator", XF86XK_Calculator, 148, 126, E},
    // Modifiers.
    {"L-CTRL", XK_Control_L, 37, 127, N}, {"R-CTRL", XK_Control_R, 105, 128, E},
    {"L-SHIFT", XK_Shift_L, 50, 129, N}, {"R-SHIFT", XK_Shift_R, 62, 130, N},
    {"L-ALT", XK_Alt_L, 64, 131, N}, {"R-ALT", XK_Alt_R, 108, 132, E},
    {"L-WIN", XK_Super_L, 133, 133, E}, {"R-WIN", XK_Super_R, 134, 134, E},
};

void PrintTo(const PcKey& k, std::ostream* os) { *os << k.name << " (keysym " << Hex(k.keysym) << ", keycode " << k.scanCode << ")"; }

class PcKeyboardTest : public ::testing::TestWithParam<PcKey> {};

TEST_P(PcKeyboardTest, RecordsTheKeyTablesCode) {
    const PcKey& k = GetParam();
    const std::optional<WindowsKey> key = WindowsKeyOf(k.keysym, k.scanCode);
    ASSERT_TRUE(key.has_value()) << k.name << " keysym " << Hex(k.keysym);
    EXPECT_EQ(key->Extended, k.extended) << k.name;
    const KeyNameCode named = KeyNameAndCode(key->VirtualKey, key->Extended);
    EXPECT_EQ(named.Code, k.code) << k.name << " keysym " << Hex(k.keysym) << " -> VK " << Hex(key->VirtualKey);
    EXPECT_EQ(named.Name, k.name);
}

INSTANTIATE_TEST_SUITE_P(Keys, PcKeyboardTest, ::testing::ValuesIn(kPcKeys));

// Every (virtual key, extended) pair to which the key table gives a code is what some key of
// the table above sends, or differs from such a pair only in an extended flag that the key
// table ignores for that key (a keyboard never sends "A" extended, but it would be "A").
TEST(PcKeyboardCoverage, EveryCodedKeyTablePairIsSent) {
    std::set<std::pair<unsigned, bool>> sent;
    for (const PcKey& k : kPcKeys) {
        if (const std::optional<WindowsKey> key = WindowsKeyOf(k.keysym, k.scanCode))
            sent.insert({key->VirtualKey, key->Extended});
    }
    std::set<int> coded;
    for (unsigned vk = 0; vk < 256; ++vk) {
        for (const bool extended : {false, true}) {
            const int code = KeyNameAndCode(vk, extended).Code;
            if (code == 0) continue;
            coded.insert(code);
            const bool flagIgnored = KeyNameAndCode(vk, !extended).Code == code;
            EXPECT_TRUE(sent.count({vk, extended}) != 0 || (flagIgnored && sent.count({vk, !extended}) != 0))
                << "no key sends VK " << Hex(vk) << (extended ? " extended" : "") << " (code " << code << ")";
        }
    }
    // 121 entries with a code, and the keypad Enter.
    EXPECT_EQ(coded.size(), 122u);
}

// Other layouts, shifted characters, and keys the keysym alone does not place.
struct KeyCase {
    const char* what;
    std::uint32_t keysym;
    std::uint32_t scanCode;
    int code;  // the recorded key code; 0: a Windows key without one; -1: no Windows key
};

constexpr KeyCase kCases[] = {
    // US layout with Shift: the same key as unshifted, press and release alike.
    {"Shift+A", XK_A, 38, 1},
    {"Shift+1 (!)", XK_exclam, 10, 28},
    {"Shift+0 ())", XK_parenright, 19, 37},
    {"Shift+` (~)", XK_asciitilde, 49, 27},
    {"Shift+= (+)", XK_plus, 21, 39},
    {"Shift+\\ (|)", XK_bar, 51, 45},
    {"Shift+; (:)", XK_colon, 47, 47},
    {"Shift+' (\")", XK_quotedbl, 48, 48},
    {"Shift+, (<)", XK_less, 59, 52},
    {"Shift+/ (?)", XK_question, 61, 54},
    {"Shift+Tab", XK_ISO_Left_Tab, 23, 42},
    {"Alt+Print Screen (Sys_Req)", XK_Sys_Req, 107, 81},
    {"Shift+Alt_L (Meta_L)", XK_Meta_L, 64, 131},
    {"Shift+Alt_R (Meta_R)", XK_Meta_R, 108, 132},
    {"Shift+Play/Pause", XF86XK_AudioPause, 172, 120},
    {"the PS/2 My Computer key", XF86XK_MyComputer, 165, 125},
    {"the media key of XF86AudioMedia", XF86XK_AudioMedia, 234, 124},
    {"the browser Stop keysym", XF86XK_Stop, 0, 111},
    {"XF86Refresh", XF86XK_Refresh, 0, 112},
    // The keysym does not place the key: its place does.
    {"AltGr (ISO_Level3_Shift) on the right Alt key", XK_ISO_Level3_Shift, 108, 132},
    {"AltGr on the left Alt key", XK_ISO_Level3_Shift, 64, 131},
    {"AltGr from no key of the keyboard", XK_ISO_Level3_Shift, 92, 132},
    {"Meta on the left Windows key", XK_Meta_L, 133, 133},
    {"Shift+Alt as a group switch", XK_ISO_Next_Group, 64, 131},
    {"Cancel from a key other than browser Stop", XK_Cancel, 231, -1},
    // German layout: letters by keysym, everything else by place.
    {"German z (at the Y place)", XK_z, 29, 26},
    {"German y (at the Z place)", XK_y, 52, 25},
    {"German Shift+7 (/)", XK_slash, 16, 34},
    {"German Shift+0 (=)", XK_equal, 19, 37},
    {"German sharp s", XK_ssharp, 20, 38},
    {"German u umlaut", XK_udiaeresis, 34, 43},
    {"German +", XK_plus, 35, 44},
    {"German # (left of Enter)", XK_numbersign, 51, 45},
    {"German , ", XK_comma, 59, 52},
    {"German Shift+, (;)", XK_semicolon, 59, 52},
    {"German - (at the / place)", XK_minus, 61, 54},
    {"German AltGr+Q (@)", XK_at, 24, 17},
    {"German keypad decimal comma", XK_KP_Separator, 91, 105},
    // French layout.
    {"French e acute (the 2 key)", XK_eacute, 11, 29},
    {"French & (the 1 key)", XK_ampersand, 10, 28},
    {"French dead circumflex", XK_dead_circumflex, 34, 43},
    {"French ! (at the / place)", XK_exclam, 61, 54},
    {"French a (at the Q place)", XK_a, 24, 1},
    // Russian layout: the letter at the A place.
    {"Cyrillic ef", XK_Cyrillic_ef, 38, 1},
    // A character whose place is unknown: the US key that carries it.
    {"! without a keycode", XK_exclam, 0, 28},
    {": without a keycode", XK_colon, 0, 47},
    {"+ without a keycode", XK_plus, 0, 39},
    {"e acute without a keycode", XK_eacute, 0, -1},
    // Windows keys without a key code: nothing is recorded.
    {"F13", XK_F13, 191, 0},
    {"F24", XK_F24, 202, 0},
    {"the ISO key left of Z (<)", XK_less, 94, 0},
    {"Ctrl+Pause (Break)", XK_Break, 127, 0},
    {"Sleep", XF86XK_Sleep, 150, 0},
    {"keypad separator of no keypad key", XK_KP_Separator, 0, 0},
    // No Windows key at all.
    {"Eject", XF86XK_Eject, 169, -1},
    {"keypad =", XK_KP_Equal, 125, -1},
    {"Hyper from no known key", XK_Hyper_L, 0, -1},
    {"no keysym, no keycode", 0, 0, -1},
    {"a keysym of no table", 0x12345678, 0, -1},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class KeyCaseTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCaseTest, RecordsTheExpectedCode) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(RecordedCode(c.keysym, c.scanCode), c.code) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyCaseTest, ::testing::ValuesIn(kCases));

// The Qt event carries the keysym as its native virtual key and the keycode as its native
// scan code.
struct EventCase {
    const char* what;
    QEvent::Type type;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    std::uint32_t scanCode;
    std::uint32_t keysym;
    int code;
};

const EventCase kEvents[] = {
    {"Right Ctrl press", QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 105, XK_Control_R, 128},
    {"Right Ctrl release", QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, 105, XK_Control_R, 128},
    {"keypad 7, Num Lock off", QEvent::KeyPress, Qt::Key_Home, Qt::KeypadModifier, 79, XK_KP_Home, 100},
    {"Home", QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier, 110, XK_Home, 64},
    {"keypad Enter", QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, 104, XK_KP_Enter, 108},
    {"Enter", QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, XK_Return, 50},
    {"Shift+1", QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, XK_exclam, 28},
    {"synthesised, no native data", QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 0, 0, -1},
};

TEST(KeyEventMapping, QtEventUsesItsNativeKeysymAndKeycode) {
    for (const EventCase& c : kEvents) {
        const QKeyEvent event(c.type, c.qtKey, c.modifiers, c.scanCode, c.keysym, 0);
        const std::optional<WindowsKey> key = WindowsKeyOf(event);
        const int code = key ? KeyNameAndCode(key->VirtualKey, key->Extended).Code : -1;
        EXPECT_EQ(code, c.code) << c.what;
    }
}

}  // namespace
}  // namespace quelvard
