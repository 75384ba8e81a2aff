#pragma once
// The main window's popup menus, opened under a skin control. The Qt implementation shows
// a QMenu below the control's rectangle and runs the chosen item's action before it
// returns; tests record the calls.

#include "skin/skin.h"

namespace quelvard {

enum class PopupMenuId { ButtonFunction, Language };

class ControlMenus {
public:
    virtual ~ControlMenus() = default;
    // Opens menu under control of skin and returns when the menu has closed.
    virtual void ShowControlMenu(PopupMenuId menu, TSkin& skin, TSkinButton& control) = 0;
};

}  // namespace quelvard
