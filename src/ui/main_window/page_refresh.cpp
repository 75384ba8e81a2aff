// SPDX-License-Identifier: GPL-3.0-or-later
// RefreshPages and its steps: every page shows the current profile.

#include <string>

#include "profiles/button_catalogue.h"
#include "profiles/profile_ranges.h"
#include "ui/main_window/adv_page_refresh.h"
#include "ui/main_window/dpi_page_refresh.h"
#include "ui/main_window/key_sequence_text.h"
#include "ui/main_window/main_window.h"

namespace quelvard {

void MainWindow::RefreshPages() {
    TSkin* dpi = PageSkin(kDpiPage);
    TSkin* buttons = PageSkin(kButtonPage);
    RefreshDpiSpins(dpi, ctx_.Store.Current());
    RefreshReportRate(PageSkin(kAdvPage), ctx_.Store.Current());
    RefreshDpiStages(dpi, buttons, ctx_.Store, ctx_.Config.DpiIndicator, ctx_.Texts.CurrentTable());
    if (battery_ != nullptr) ShowBattery(*battery_);
    RefreshAdvancedPage(PageSkin(kAdvPage), ctx_.Store.Current());
    RefreshDpiPage();
    RefreshButtonCaptions(-1);
}

void MainWindow::RefreshDpiPage() {
    TSkin* page = PageSkin(kDpiPage);
    if (page == nullptr) return;
    // As the mouse is sent it: a breathing mode other than 0 is breathing, steps above 3 are 3.
    const TProfile profile = ClampToDeviceRanges(ctx_.Store.Current());
    RefreshColors(page, PageSkin(kButtonPage), ctx_.Store, ctx_.Config.DpiIndicator, ctx_.Texts.CurrentTable());
    page->SetControlChecked(profile.BreathMode == 1 ? "Breath Mode" : "Standard Mode", true);
    page->SetControlChecked("BreathLightFunc", ctx_.Config.DpiIndicator > 0);
    ShowLightLevel(page, profile.LightLevel);
    ShowBreathSpeed(page, profile.BreathSpeed);
}

void MainWindow::RefreshButtonCaptions(int j) {
    TSkin* page = PageSkin(kButtonPage);
    if (page == nullptr) return;
    const int first = j < 1 ? 1 : j, last = j < 1 ? kButtonCount : j;
    if (first > kButtonCount) return;
    const TProfile& profile = ctx_.Store.Current();
    for (int b = first; b <= last; ++b) {
        page->SetControlCaption(Numbered("Btn", b), ButtonCaption(profile.Buttons[b - 1], ctx_.Texts));
    }
    page->ShowBuffer(false);
}

void MainWindow::ChooseLanguage(int number, MenuCaptions* menus) {
    if (ctx_.Texts.SetLanguage(number, Captions(menus), ctx_.Config.DpiIndicator)) RefreshButtonCaptions(-1);
}

void MainWindow::ShowBattery(const BatteryMonitor& monitor) {
    if (!mainSkin_) return;
    mainSkin_->SetProgressMark("Battery", monitor.LowMarkPercent());
    mainSkin_->SetProgressValue("Battery", monitor.BatteryLevel());
    mainSkin_->ShowSlotPicture("BatteryImage", ctx_.SkinPath, monitor.BatteryImageName());
}

}  // namespace quelvard
