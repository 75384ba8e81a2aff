// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a skinned surface describes its controls to the keyboard and to assistive technology,
// and the keys and actions it takes. Plain data shared by the skin engine, which fills it,
// and the toolkit, which turns it into its accessibility objects and key events.

#include <cstdint>
#include <string>

#include "platform/pixel_buffer.h"

namespace quelvard {

enum class SkinControlRole : std::uint8_t {
    Button,
    MenuButton,  // a button that opens a popup menu
    CheckBox,
    RadioButton,
    Slider,
    SpinBox,
    ProgressBar,
    PageTab,
    Label,
};

// One live control as assistive technology sees it.
struct SkinControlInfo {
    // The control's name in the skin description: the key by which it is asked for again.
    std::string Key;
    SkinControlRole Role = SkinControlRole::Button;
    PixelRect Rect;       // surface coordinates
    std::u16string Name;  // what a screen reader says for it
    std::u16string Text;  // the caption as drawn (a spin box's or a bar's value text)
    bool HasValue = false;  // sliders, spin boxes, progress bars
    int Value = 0, Min = 0, Max = 0;
    bool Checked = false;
    bool Enabled = true;
    bool Focused = false;  // the keyboard focus mark is on it
    bool Focusable = false;  // a stop of Tab and Shift+Tab
};

// The keys a surface acts on (the toolkit maps its own key events to these).
enum class SkinKey : std::uint8_t {
    Tab,
    BackTab,
    Space,
    Enter,
    Left,
    Right,
    Up,
    Down,
    Escape,
    Menu,          // Alt+Down or the Menu key: opens the focused control's menu
    NextPage,      // Ctrl+Tab
    PreviousPage,  // Ctrl+Shift+Tab
};

// What assistive technology can ask a control to do.
enum class SkinAction : std::uint8_t { Press, Increase, Decrease, ShowMenu };

// Where the focus mark goes when the surface gets the keyboard focus.
enum class SkinFocusEntry : std::uint8_t {
    Keep,   // back on the control it was on, if any (window activation, a mouse click)
    First,  // the first stop in reading order (Tab into the surface)
    Last,   // the last stop (Shift+Tab into the surface)
};

}  // namespace quelvard
