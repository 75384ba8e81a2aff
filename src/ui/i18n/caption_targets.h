// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the localised captions are set on: the skinned windows of the main window and its
// popup menus. Any of them may be null (not built); a null one is skipped.

#include <string_view>

#include "skin/skin.h"

namespace quelvard {

// The main window's popup menus (the tray menu, the button-function menu and the language
// menu), addressed by their items' component names ("Config", "MouseBtnLeft",
// "LanguageEng", ...). An item that a menu does not have is skipped.
class MenuCaptions {
public:
    virtual ~MenuCaptions() = default;

    virtual void SetMenuItemCaption(std::string_view item, std::u16string_view caption) = 0;
};

// The Home page has no localised captions, so it is not named here.
struct CaptionTargets {
    TSkin* Frame = nullptr;       // the main frame ("skin_config.ini")
    TSkin* ButtonPage = nullptr;  // "skin_button_control.ini"
    TSkin* AdvPage = nullptr;     // "skin_adv_control.ini"
    TSkin* DpiPage = nullptr;     // "skin_dpi_control.ini"
    MenuCaptions* Menus = nullptr;
};

}  // namespace quelvard
