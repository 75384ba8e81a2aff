// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's popup menus, opened under a skin control. The Qt implementation shows
// a QMenu below the control's rectangle, its items measured to the control's width; tests
// record the calls.

#include <optional>

#include "profiles/button_catalogue.h"
#include "skin/skin.h"

namespace quelvard {

// The menus whose items act by themselves (the button-function menu answers with its
// choice instead: ShowFunctionMenu).
enum class PopupMenuId { Language };

class ControlMenus {
public:
    virtual ~ControlMenus() = default;
    // Opens menu under control of skin and returns when the menu has closed; the chosen
    // item's action has run by then (the language menu's choice).
    virtual void ShowControlMenu(PopupMenuId menu, TSkin& skin, TSkinButton& control) = 0;
    // Opens the button-function menu under control for button slot 0..12, offering the
    // items visible for that slot (IsMenuItemVisibleForSlot), and returns the item the user
    // chose, or nothing when the menu was closed without a choice. The caller applies it.
    virtual std::optional<MenuItem> ShowFunctionMenu(TSkin& skin, TSkinButton& control, int slot) = 0;
};

}  // namespace quelvard
