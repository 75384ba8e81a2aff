// SPDX-License-Identifier: GPL-3.0-or-later
// Written by hand: no packaged library maps X keysyms and keycodes to Windows virtual-key
// codes. The mapping is two tables: keysyms, and keys known by their place (X keycode).
// Keysym values come from the X headers; virtual-key codes and extended flags are those
// Windows reports for the same key of a PC keyboard.
#include "platform/qt/key_event_mapping.h"

#include <QKeyEvent>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace quelvard {

namespace {

// Windows virtual-key codes.
namespace vk {
constexpr std::uint8_t CANCEL = 0x03, BACK = 0x08, TAB = 0x09, CLEAR = 0x0C, RETURN = 0x0D, PAUSE = 0x13,
                       CAPITAL = 0x14, ESCAPE = 0x1B, SPACE = 0x20, PRIOR = 0x21, NEXT = 0x22, END = 0x23,
                       HOME = 0x24, LEFT = 0x25, UP = 0x26, RIGHT = 0x27, DOWN = 0x28, SNAPSHOT = 0x2C,
                       INSERT = 0x2D, DELETE_ = 0x2E, KEY_0 = 0x30, KEY_A = 0x41, LWIN = 0x5B, RWIN = 0x5C,
                       APPS = 0x5D, SLEEP = 0x5F, NUMPAD0 = 0x60, MULTIPLY = 0x6A, ADD = 0x6B,
                       SEPARATOR = 0x6C, SUBTRACT = 0x6D, DECIMAL = 0x6E, DIVIDE = 0x6F, F1 = 0x70,
                       NUMLOCK = 0x90, SCROLL = 0x91, LSHIFT = 0xA0, RSHIFT = 0xA1, LCONTROL = 0xA2,
                       RCONTROL = 0xA3, LMENU = 0xA4, RMENU = 0xA5, BROWSER_BACK = 0xA6, BROWSER_FORWARD = 0xA7,
                       BROWSER_REFRESH = 0xA8, BROWSER_STOP = 0xA9, BROWSER_SEARCH = 0xAA,
                       BROWSER_FAVORITES = 0xAB, BROWSER_HOME = 0xAC, VOLUME_MUTE = 0xAD, VOLUME_DOWN = 0xAE,
                       VOLUME_UP = 0xAF, MEDIA_NEXT_TRACK = 0xB0, MEDIA_PREV_TRACK = 0xB1, MEDIA_STOP = 0xB2,
                       MEDIA_PLAY_PAUSE = 0xB3, LAUNCH_MAIL = 0xB4, LAUNCH_MEDIA_SELECT = 0xB5,
                       LAUNCH_APP1 = 0xB6, LAUNCH_APP2 = 0xB7, OEM_1 = 0xBA, OEM_PLUS = 0xBB, OEM_COMMA = 0xBC,
                       OEM_MINUS = 0xBD, OEM_PERIOD = 0xBE, OEM_2 = 0xBF, OEM_3 = 0xC0, OEM_4 = 0xDB,
                       OEM_5 = 0xDC, OEM_6 = 0xDD, OEM_7 = 0xDE, OEM_102 = 0xE2;
}  // namespace vk

enum class Resolve {
    ByKeysym,  // the keysym names the key
    ByPlace,   // the key's place decides when it is known; this row when it is not
};

// A run of consecutive keysyms on consecutive virtual keys (most rows are one keysym).
struct KeysymRow {
    std::uint32_t first;
    std::uint32_t last;
    std::uint8_t virtualKey;
    bool extended;
    Resolve resolve;
};

constexpr bool E = true;  // extended
constexpr bool N = false;
constexpr Resolve K = Resolve::ByKeysym;
constexpr Resolve P = Resolve::ByPlace;

constexpr KeysymRow kKeysyms[] = {
    // Letters follow the layout, in either case.
    {XK_A, XK_Z, vk::KEY_A, N, K},
    {XK_a, XK_z, vk::KEY_A, N, K},
    // Digits, space and the US layout's punctuation with its shifted characters: by place
    // when the place is known (the same character sits elsewhere on other layouts).
    {XK_0, XK_9, vk::KEY_0, N, P},
    {XK_space, XK_space, vk::SPACE, N, P},
    {XK_exclam, XK_exclam, vk::KEY_0 + 1, N, P},
    {XK_at, XK_at, vk::KEY_0 + 2, N, P},
    {XK_numbersign, XK_numbersign, vk::KEY_0 + 3, N, P},
    {XK_dollar, XK_dollar, vk::KEY_0 + 4, N, P},
    {XK_percent, XK_percent, vk::KEY_0 + 5, N, P},
    {XK_asciicircum, XK_asciicircum, vk::KEY_0 + 6, N, P},
    {XK_ampersand, XK_ampersand, vk::KEY_0 + 7, N, P},
    {XK_asterisk, XK_asterisk, vk::KEY_0 + 8, N, P},
    {XK_parenleft, XK_parenleft, vk::KEY_0 + 9, N, P},
    {XK_parenright, XK_parenright, vk::KEY_0, N, P},
    {XK_grave, XK_grave, vk::OEM_3, N, P},
    {XK_asciitilde, XK_asciitilde, vk::OEM_3, N, P},
    {XK_minus, XK_minus, vk::OEM_MINUS, N, P},
    {XK_underscore, XK_underscore, vk::OEM_MINUS, N, P},
    {XK_equal, XK_equal, vk::OEM_PLUS, N, P},
    {XK_plus, XK_plus, vk::OEM_PLUS, N, P},
    {XK_bracketleft, XK_bracketleft, vk::OEM_4, N, P},
    {XK_braceleft, XK_braceleft, vk::OEM_4, N, P},
    {XK_bracketright, XK_bracketright, vk::OEM_6, N, P},
    {XK_braceright, XK_braceright, vk::OEM_6, N, P},
    {XK_backslash, XK_backslash, vk::OEM_5, N, P},
    {XK_bar, XK_bar, vk::OEM_5, N, P},
    {XK_semicolon, XK_semicolon, vk::OEM_1, N, P},
    {XK_colon, XK_colon, vk::OEM_1, N, P},
    {XK_apostrophe, XK_apostrophe, vk::OEM_7, N, P},
    {XK_quotedbl, XK_quotedbl, vk::OEM_7, N, P},
    {XK_comma, XK_comma, vk::OEM_COMMA, N, P},
    {XK_less, XK_less, vk::OEM_COMMA, N, P},
    {XK_period, XK_period, vk::OEM_PERIOD, N, P},
    {XK_greater, XK_greater, vk::OEM_PERIOD, N, P},
    {XK_slash, XK_slash, vk::OEM_2, N, P},
    {XK_question, XK_question, vk::OEM_2, N, P},

    // Editing and control keys.
    {XK_Escape, XK_Escape, vk::ESCAPE, N, K},
    {XK_Tab, XK_Tab, vk::TAB, N, K},
    {XK_ISO_Left_Tab, XK_ISO_Left_Tab, vk::TAB, N, K},  // Shift+Tab
    {XK_BackSpace, XK_BackSpace, vk::BACK, N, K},
    {XK_Return, XK_Return, vk::RETURN, N, K},
    {XK_Caps_Lock, XK_Caps_Lock, vk::CAPITAL, N, K},
    {XK_Num_Lock, XK_Num_Lock, vk::NUMLOCK, E, K},
    {XK_Scroll_Lock, XK_Scroll_Lock, vk::SCROLL, N, K},
    {XK_Print, XK_Print, vk::SNAPSHOT, E, K},
    {XK_Sys_Req, XK_Sys_Req, vk::SNAPSHOT, N, K},  // Alt+Print Screen: plain scan code 54h
    {XK_Pause, XK_Pause, vk::PAUSE, N, K},
    {XK_Break, XK_Break, vk::CANCEL, E, K},  // Ctrl+Pause
    {XK_Menu, XK_Menu, vk::APPS, E, K},
    {XK_Insert, XK_Insert, vk::INSERT, E, K},
    {XK_Delete, XK_Delete, vk::DELETE_, E, K},
    {XK_Home, XK_Home, vk::HOME, E, K},
    {XK_End, XK_End, vk::END, E, K},
    {XK_Prior, XK_Prior, vk::PRIOR, E, K},
    {XK_Next, XK_Next, vk::NEXT, E, K},
    {XK_Left, XK_Left, vk::LEFT, E, K},
    {XK_Up, XK_Up, vk::UP, E, K},
    {XK_Right, XK_Right, vk::RIGHT, E, K},
    {XK_Down, XK_Down, vk::DOWN, E, K},
    {XK_F1, XK_F24, vk::F1, N, K},

    // Modifiers. Meta is Shift+Alt on most layouts, or a Windows key; AltGr and
    // Mode_switch are the right Alt key unless the layout put them elsewhere.
    {XK_Shift_L, XK_Shift_L, vk::LSHIFT, N, K},
    {XK_Shift_R, XK_Shift_R, vk::RSHIFT, N, K},
    {XK_Control_L, XK_Control_L, vk::LCONTROL, N, K},
    {XK_Control_R, XK_Control_R, vk::RCONTROL, E, K},
    {XK_Alt_L, XK_Alt_L, vk::LMENU, N, K},
    {XK_Alt_R, XK_Alt_R, vk::RMENU, E, K},
    {XK_Super_L, XK_Super_L, vk::LWIN, E, K},
    {XK_Super_R, XK_Super_R, vk::RWIN, E, K},
    {XK_Meta_L, XK_Meta_L, vk::LMENU, N, P},
    {XK_Meta_R, XK_Meta_R, vk::RMENU, E, P},
    {XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, vk::RMENU, E, P},
    {XK_Mode_switch, XK_Mode_switch, vk::RMENU, E, P},

    // The keypad. With Num Lock off its keys send the navigation keysyms, which Windows
    // reports under the navigation codes without the extended flag.
    {XK_KP_0, XK_KP_9, vk::NUMPAD0, N, K},
    {XK_KP_Decimal, XK_KP_Decimal, vk::DECIMAL, N, K},
    {XK_KP_Separator, XK_KP_Separator, vk::SEPARATOR, N, P},  // a decimal comma on some layouts
    {XK_KP_Divide, XK_KP_Divide, vk::DIVIDE, E, K},
    {XK_KP_Multiply, XK_KP_Multiply, vk::MULTIPLY, N, K},
    {XK_KP_Subtract, XK_KP_Subtract, vk::SUBTRACT, N, K},
    {XK_KP_Add, XK_KP_Add, vk::ADD, N, K},
    {XK_KP_Enter, XK_KP_Enter, vk::RETURN, E, K},
    {XK_KP_Home, XK_KP_Home, vk::HOME, N, K},
    {XK_KP_Left, XK_KP_Left, vk::LEFT, N, K},
    {XK_KP_Up, XK_KP_Up, vk::UP, N, K},
    {XK_KP_Right, XK_KP_Right, vk::RIGHT, N, K},
    {XK_KP_Down, XK_KP_Down, vk::DOWN, N, K},
    {XK_KP_Prior, XK_KP_Prior, vk::PRIOR, N, K},
    {XK_KP_Next, XK_KP_Next, vk::NEXT, N, K},
    {XK_KP_End, XK_KP_End, vk::END, N, K},
    {XK_KP_Begin, XK_KP_Begin, vk::CLEAR, N, K},
    {XK_KP_Insert, XK_KP_Insert, vk::INSERT, N, K},
    {XK_KP_Delete, XK_KP_Delete, vk::DELETE_, N, K},

    // Browser, mail, media and launch keys (E0-prefixed on a PC keyboard).
    {XF86XK_Back, XF86XK_Back, vk::BROWSER_BACK, E, K},
    {XF86XK_Forward, XF86XK_Forward, vk::BROWSER_FORWARD, E, K},
    {XF86XK_Stop, XF86XK_Stop, vk::BROWSER_STOP, E, K},
    {XF86XK_Refresh, XF86XK_Refresh, vk::BROWSER_REFRESH, E, K},
    {XF86XK_Reload, XF86XK_Reload, vk::BROWSER_REFRESH, E, K},
    {XF86XK_Search, XF86XK_Search, vk::BROWSER_SEARCH, E, K},
    {XF86XK_Favorites, XF86XK_Favorites, vk::BROWSER_FAVORITES, E, K},
    {XF86XK_HomePage, XF86XK_HomePage, vk::BROWSER_HOME, E, K},
    {XF86XK_WWW, XF86XK_WWW, vk::BROWSER_HOME, E, K},
    {XF86XK_Mail, XF86XK_Mail, vk::LAUNCH_MAIL, E, K},
    {XF86XK_AudioMute, XF86XK_AudioMute, vk::VOLUME_MUTE, E, K},
    {XF86XK_AudioLowerVolume, XF86XK_AudioLowerVolume, vk::VOLUME_DOWN, E, K},
    {XF86XK_AudioRaiseVolume, XF86XK_AudioRaiseVolume, vk::VOLUME_UP, E, K},
    {XF86XK_AudioPlay, XF86XK_AudioPlay, vk::MEDIA_PLAY_PAUSE, E, K},
    {XF86XK_AudioPause, XF86XK_AudioPause, vk::MEDIA_PLAY_PAUSE, E, K},  // Shift+Play/Pause
    {XF86XK_AudioStop, XF86XK_AudioStop, vk::MEDIA_STOP, E, K},
    {XF86XK_AudioPrev, XF86XK_AudioPrev, vk::MEDIA_PREV_TRACK, E, K},
    {XF86XK_AudioNext, XF86XK_AudioNext, vk::MEDIA_NEXT_TRACK, E, K},
    {XF86XK_AudioMedia, XF86XK_AudioMedia, vk::LAUNCH_MEDIA_SELECT, E, K},
    {XF86XK_Tools, XF86XK_Tools, vk::LAUNCH_MEDIA_SELECT, E, K},  // the USB media-select key
    {XF86XK_MyComputer, XF86XK_MyComputer, vk::LAUNCH_APP1, E, K},
    {XF86XK_Explorer, XF86XK_Explorer, vk::LAUNCH_APP1, E, K},  // the USB "My Computer" key
    {XF86XK_Calculator, XF86XK_Calculator, vk::LAUNCH_APP2, E, K},
    {XF86XK_Sleep, XF86XK_Sleep, vk::SLEEP, E, K},
};

// Keys known by their place: the X keycode (evdev code + 8) of a PC keyboard's key and the
// code Windows gives the key with a US layout.
struct PlaceRow {
    std::uint32_t scanCode;
    std::uint8_t virtualKey;
    bool extended;
};

constexpr PlaceRow kPlaces[] = {
    // The main block: digit row, the three letter rows, space and the ISO key left of Z.
    {49, vk::OEM_3, N}, {10, vk::KEY_0 + 1, N}, {11, vk::KEY_0 + 2, N}, {12, vk::KEY_0 + 3, N},
    {13, vk::KEY_0 + 4, N}, {14, vk::KEY_0 + 5, N}, {15, vk::KEY_0 + 6, N}, {16, vk::KEY_0 + 7, N},
    {17, vk::KEY_0 + 8, N}, {18, vk::KEY_0 + 9, N}, {19, vk::KEY_0, N}, {20, vk::OEM_MINUS, N},
    {21, vk::OEM_PLUS, N},
    {24, 'Q', N}, {25, 'W', N}, {26, 'E', N}, {27, 'R', N}, {28, 'T', N}, {29, 'Y', N}, {30, 'U', N},
    {31, 'I', N}, {32, 'O', N}, {33, 'P', N}, {34, vk::OEM_4, N}, {35, vk::OEM_6, N}, {51, vk::OEM_5, N},
    {38, 'A', N}, {39, 'S', N}, {40, 'D', N}, {41, 'F', N}, {42, 'G', N}, {43, 'H', N}, {44, 'J', N},
    {45, 'K', N}, {46, 'L', N}, {47, vk::OEM_1, N}, {48, vk::OEM_7, N},
    {94, vk::OEM_102, N}, {52, 'Z', N}, {53, 'X', N}, {54, 'C', N}, {55, 'V', N}, {56, 'B', N},
    {57, 'N', N}, {58, 'M', N}, {59, vk::OEM_COMMA, N}, {60, vk::OEM_PERIOD, N}, {61, vk::OEM_2, N},
    {65, vk::SPACE, N},
    // Modifier and lock keys, for the keysyms that do not say which key they are on.
    {37, vk::LCONTROL, N}, {105, vk::RCONTROL, E}, {50, vk::LSHIFT, N}, {62, vk::RSHIFT, N},
    {64, vk::LMENU, N}, {108, vk::RMENU, E}, {133, vk::LWIN, E}, {134, vk::RWIN, E},
    {66, vk::CAPITAL, N},
    // The keypad's decimal key (KP_Separator or a plain comma on some layouts).
    {91, vk::DECIMAL, N},
    // The browser's Stop key (HID "AC Stop"), whose keysym is the generic Cancel.
    {136, vk::BROWSER_STOP, E},
};

const KeysymRow* FindKeysym(std::uint32_t keysym) {
    for (const KeysymRow& row : kKeysyms) {
        if (keysym >= row.first && keysym <= row.last) return &row;
    }
    return nullptr;
}

std::optional<WindowsKey> KeyAtPlace(std::uint32_t scanCode) {
    for (const PlaceRow& row : kPlaces) {
        if (row.scanCode == scanCode) return WindowsKey{row.virtualKey, row.extended};
    }
    return std::nullopt;
}

}  // namespace

std::optional<WindowsKey> WindowsKeyOf(std::uint32_t keysym, std::uint32_t scanCode) {
    const KeysymRow* row = FindKeysym(keysym);
    if (row != nullptr && row->resolve == Resolve::ByKeysym)
        return WindowsKey{row->virtualKey + (keysym - row->first), row->extended};
    // A character, an ambiguous keysym or one of no table (a dead key, a national
    // character, a group switch on a modifier key): the key at its place.
    if (std::optional<WindowsKey> placed = KeyAtPlace(scanCode)) return placed;
    if (row != nullptr) return WindowsKey{row->virtualKey + (keysym - row->first), row->extended};
    return std::nullopt;
}

std::optional<WindowsKey> WindowsKeyOf(const QKeyEvent& event) {
    return WindowsKeyOf(event.nativeVirtualKey(), event.nativeScanCode());
}

}  // namespace quelvard
