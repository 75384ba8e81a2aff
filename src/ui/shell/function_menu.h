// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The button-function menu "TntPopupMenuButtonConfig": every item of the function
// catalogue in menu order, the items of a sub-menu ("Editor", "MultiMedia", "Window", and
// "Macro", which is never shown) under it. Items and sub-menus carry their component names
// as object names, which the localised captions address.

#include <QAction>
#include <QMenu>

#include <optional>

#include "profiles/button_catalogue.h"

namespace quelvard {

inline constexpr const char* kFunctionMenuName = "TntPopupMenuButtonConfig";

// Fills the empty menu with the catalogue's items, without captions (the localised
// captions are set by name).
void BuildFunctionMenu(QMenu& menu);
// Shows the items offered to button slot 0..12, hides the others.
void ShowFunctionItemsForSlot(QMenu& menu, int slot);
// The catalogue item of a function-menu action, or nothing (a sub-menu, or no action).
std::optional<MenuItem> FunctionItemOf(const QAction* action);

}  // namespace quelvard
