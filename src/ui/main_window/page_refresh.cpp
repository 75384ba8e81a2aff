// SPDX-License-Identifier: GPL-3.0-or-later
// Every page shows the current profile, in the current language.

#include "ui/main_window/main_window.h"

namespace quelvard {

void MainWindow::RefreshPages() {
    dpi_.Refresh();
    adv_.Refresh();
    if (battery_ != nullptr) ShowBattery(*battery_);
    buttons_.RefreshCaptions(-1);
}

void MainWindow::ChooseLanguage(int number, MenuCaptions* menus) {
    if (ctx_.Texts.SetLanguage(number, Captions(menus), ctx_.Config.DpiIndicator)) buttons_.RefreshCaptions(-1);
}

}  // namespace quelvard
