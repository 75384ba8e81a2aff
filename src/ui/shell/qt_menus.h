// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's popup menus as QMenus: the button-function menu (function_menu.h),
// the language menu (three items, numbers 0, 1, 2) and the tray menu (Config, the check
// item of a profile per application, the item that opens its rules, a separator, Exit). Items are found by their component names for the localised captions. The two
// menus that open under a skin control are measured to it and wear the skin's colours
// (MenuItemStyle); the tray menu keeps the desktop's look.

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <functional>

#include "ui/i18n/caption_targets.h"
#include "ui/main_window/control_menus.h"
#include "ui/shell/menu_item_style.h"

namespace quelvard {

class QtMenus : public ControlMenus, public MenuCaptions {
public:
    // form: the window the skinned surfaces lie on (the menus open below a control there).
    explicit QtMenus(QWidget* form);
    ~QtMenus() override;
    QtMenus(const QtMenus&) = delete;
    QtMenus& operator=(const QtMenus&) = delete;

    QMenu& TrayMenu() { return tray_; }
    QMenu& LanguageMenu() { return language_; }
    QMenu& FunctionMenu() { return function_; }
    QAction& ConfigItem() { return *config_; }
    QAction& SwitchingItem() { return *switching_; }
    QAction& RulesItem() { return *rules_; }
    QAction& ExitItem() { return *exit_; }
    // Runs with the language number the user chose.
    std::function<void(int)> OnLanguage;

    void ShowControlMenu(PopupMenuId menu, TSkin& skin, TSkinButton& control) override;
    std::optional<MenuItem> ShowFunctionMenu(TSkin& skin, TSkinButton& control, int slot) override;
    // Captions are plain texts: an '&' shows as itself and makes no access key.
    void SetMenuItemCaption(std::string_view item, std::u16string_view caption) override;

    // Opens menu with its top-left corner at (L + 1, B) of control of skin, which lies on
    // window, its items measured to the control and in its colours; the chosen action, or
    // null (also when the surface has no picture). The dialogs' choice menus open this way.
    QAction* OpenUnder(QMenu& menu, QWidget* window, TSkin& skin, const TSkinButton& control);

private:
    QWidget* form_;
    MenuItemStyle style_;  // outlives the menus that use it
    QMenu function_, language_, tray_;
    QAction* config_;
    QAction* switching_;
    QAction* rules_;
    QAction* exit_;
    bool trayMenuOpen_ = false;  // counted as a modal while open
};

}  // namespace quelvard
