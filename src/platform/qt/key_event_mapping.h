// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Windows virtual-key code and extended-key flag of a key event as Qt delivers it on
// Linux: the key table and the recorder work with those codes, the window system gives an X
// keysym (the key's symbol with the current modifiers and layout applied) and an X keycode
// (the key's place on the keyboard: evdev code + 8), on X11 and on Wayland alike.
//
// How a key is resolved:
//  - keysyms that name one key (letters, function keys, the keypad, Shift_L, XF86AudioMute,
//    ...) give that key's code; letters follow the layout (a German 'z' is VK 'Z' wherever
//    the layout puts it), as Windows assigns letter codes by layout;
//  - characters other than letters (digits, punctuation, any national character) give the
//    code of the key at that place on a US keyboard, so a key gives the same code pressed
//    alone and with Shift or AltGr, and every layout records the key the user pressed; only
//    when the place is unknown do they give the code of the US key that carries them;
//  - keysyms that do not tell which key sent them (Meta_L: the Alt or the Windows key,
//    ISO_Level3_Shift, KP_Separator, Cancel) are resolved by the key's place;
//  - anything else has no code (std::nullopt).

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace quelvard {

struct WindowsKey {
    unsigned VirtualKey;
    bool Extended;  // the extended-key flag Windows reports (the key's scan code has the E0 prefix)
};

// keysym: the event's X keysym; scanCode: its X keycode (evdev code + 8), 0 when unknown.
std::optional<WindowsKey> WindowsKeyOf(std::uint32_t keysym, std::uint32_t scanCode);

// The same for the native keysym (nativeVirtualKey) and keycode (nativeScanCode) of a Qt
// key event. An event without native data (synthesised by the application) has no code.
std::optional<WindowsKey> WindowsKeyOf(const QKeyEvent& event);

}  // namespace quelvard
