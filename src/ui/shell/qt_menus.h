#pragma once
// The main window's popup menus as QMenus: the language menu (three items, numbers 0, 1,
// 2) and the tray menu (Config, a separator, Exit). Items are found by their component
// names for the localised captions. The Button page's function menu comes with that page.

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <functional>

#include "ui/i18n/caption_targets.h"
#include "ui/main_window/control_menus.h"

namespace quelvard {

class QtMenus : public ControlMenus, public MenuCaptions {
public:
    // form: the window the skinned surfaces lie on (the menus open below a control there).
    explicit QtMenus(QWidget* form);

    QMenu& TrayMenu() { return tray_; }
    QAction& ConfigItem() { return *config_; }
    QAction& ExitItem() { return *exit_; }
    // Runs with the language number the user chose.
    std::function<void(int)> OnLanguage;

    void ShowControlMenu(PopupMenuId menu, TSkin& skin, TSkinButton& control) override;
    void SetMenuItemCaption(std::string_view item, std::u16string_view caption) override;

private:
    QWidget* form_;
    QMenu language_, tray_;
    QAction* config_;
    QAction* exit_;
};

}  // namespace quelvard
