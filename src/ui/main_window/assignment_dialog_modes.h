// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five modes of the button assignment dialog: the function-menu item that opens each,
// its skin file and its number.

#include <optional>
#include <string_view>

#include "profiles/button_catalogue.h"

namespace quelvard {

struct AssignmentDialogMode {
    MenuItem Item;
    std::string_view SkinFile;
    int Mode;
};

inline constexpr AssignmentDialogMode kAssignmentDialogModes[] = {
    {MenuItem::HotKey, "skin_combo.ini", 0},
    {MenuItem::MouseBtnRepeat, "skin_fire_button.ini", 1},
    {MenuItem::KeyboardRepeat, "skin_keyboard.ini", 2},
    {MenuItem::MacroManagement, "skin_macro_manager.ini", 3},
    {MenuItem::MacroSelect, "skin_select_macro.ini", 4},
};

// The dialog mode of a menu item, or nothing for the items that copy their record at once.
constexpr std::optional<AssignmentDialogMode> AssignmentDialogOf(MenuItem item) {
    for (const AssignmentDialogMode& mode : kAssignmentDialogModes)
        if (mode.Item == item) return mode;
    return std::nullopt;
}

// "Macro Edit" opens the macro manager: the dialog in the mode of its menu item.
inline constexpr AssignmentDialogMode kMacroManagerDialog = *AssignmentDialogOf(MenuItem::MacroManagement);

}  // namespace quelvard
