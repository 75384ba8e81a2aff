// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's own buttons (page tabs, minimise, close, web links, language menu) and its
// battery display.

#include <optional>

#include "ui/main_window/command_names.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/web_address.h"

namespace quelvard {

void MainWindow::FrameControlEvent(TSkin& /*skin*/, TSkinButton& control) {
    if (commands_.Handle(control)) return;
    if (const int page = IndexIn(kPageTabs, control.Name); page >= 0) {
        ShowPage(page);
        return;
    }
    const std::optional<Command> command = CommandOf(control.Name);
    if (!command) return;
    switch (*command) {
    case Command::Minimise:
        ctx_.Shell.MinimiseApplication();
        break;
    case Command::Exit:
        ctx_.Shell.CloseMainWindow();
        break;
    case Command::Www:
        OpenWebAddress(ctx_.Urls, ctx_.Config.Www);
        break;
    case Command::Help:
        OpenWebAddress(ctx_.Urls, ctx_.Config.Help);
        break;
    case Command::Language:
        // The menu opens once the click is over, under the control found again by name.
        afterClick_.Then([this, name = control.Name] {
            TSkin* frame = MainSkin();
            TSkinButton* button = frame != nullptr ? frame->FindControl(name) : nullptr;
            if (button == nullptr) return;
            ctx_.Menus.ShowControlMenu(PopupMenuId::Language, *frame, *button);
            ResetAllMouseStates();
        }, control.Name);
        break;
    default:
        break;
    }
}

void MainWindow::ShowBattery(const BatteryMonitor& monitor) {
    TSkin* frame = MainSkin();
    if (frame == nullptr) return;
    frame->SetProgressMark("Battery", monitor.LowMarkPercent());
    frame->SetProgressValue("Battery", monitor.BatteryLevel());
    frame->ShowSlotPicture("BatteryImage", ctx_.SkinPath, monitor.BatteryImageName());
}

}  // namespace quelvard
