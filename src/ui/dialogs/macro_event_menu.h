// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The macro manager's event menu: its items (each named, with its text number), the mouse
// events it inserts (a button's press, release or click) and what a chosen item is.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "macros/key_table.h"

namespace quelvard {

struct EventMenuItem {
    const char* Name;
    int Text;
};
inline constexpr std::array<EventMenuItem, 6> kEventMenuItems = {{
    {"StartRecordBefore", 123},
    {"StartRecordAfter", 124},
    {"InsertDelay", 125},
    {"InsertMouseEvent", 126},  // the sub-menu of the mouse buttons
    {"EditDelay", 127},
    {"Delete", 128},
}};

// The mouse buttons of the "InsertMouseEvent" sub-menu, each a sub-menu of the actions;
// an action's item is named after its button and its suffix ("LeftDown").
struct EventMenuMouseButton {
    const char* Name;
    std::uint8_t Code;
    int Text;
};
inline constexpr std::array<EventMenuMouseButton, 5> kEventMenuMouseButtons = {{
    {"Left", kMouseLeftCode, 129},
    {"Right", kMouseRightCode, 130},
    {"Middle", kMouseMiddleCode, 131},
    {"Forward", kMouseForwardCode, 132},
    {"Backward", kMouseBackwardCode, 133},
}};
struct EventMenuMouseAction {
    const char* Suffix;
    int Text;
};
inline constexpr std::array<EventMenuMouseAction, 3> kEventMenuMouseActions = {{{"Down", 134}, {"Up", 135}, {"Click", 136}}};

// The items shown only while the macro has room for more events, and those never shown.
inline constexpr std::array<const char*, 3> kEventMenuInsertions = {"StartRecordBefore", "StartRecordAfter",
                                                                    "InsertMouseEvent"};
inline constexpr std::array<const char*, 2> kEventMenuHidden = {"InsertDelay", "EditDelay"};

// A mouse event item: its button's code, and whether it inserts a press and a release.
struct MouseEventChoice {
    std::uint8_t Code;
    bool Press, Release;
};
// The mouse event of an item's name, or nothing for the other items.
constexpr std::optional<MouseEventChoice> MouseEventOfItem(std::string_view name) {
    for (const EventMenuMouseButton& button : kEventMenuMouseButtons) {
        const std::string_view prefix = button.Name;
        if (!name.starts_with(prefix)) continue;
        const std::string_view action = name.substr(prefix.size());
        return MouseEventChoice{button.Code, action != "Up", action != "Down"};
    }
    return std::nullopt;
}

}  // namespace quelvard
