// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device link connected to the windows for as long as this object lives: the tray
// follows the connection and keeps the user out during a write, the main window shows the
// battery, and an exit of the application stops a running write at its next command. The
// destructor disconnects them, so nothing reaches the windows once they go.
//
// Given a desktop notifier, the battery's notices go to it as well (BatteryNotices: the
// level falling to the current profile's low mark, a charge ending full), in the language
// the texts have when the notice is sent; and a profile write that the mouse did not take
// is told (WriteFailureNotices: the warning box while the window is shown, else a notice).

#include <memory>

#include "device/battery_notice_observer.h"
#include "device/device_link.h"
#include "device/run_state.h"
#include "platform/desktop_notifier.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/main_window.h"
#include "ui/shell/tray_icon.h"
#include "ui/shell/write_failure_notices.h"

namespace quelvard {

class DeviceWiring {
public:
    DeviceWiring(DeviceLink& link, RunState& state, TrayIcon& tray, MainWindow& window);
    // notifier, texts and messages must outlive this object.
    DeviceWiring(DeviceLink& link, RunState& state, TrayIcon& tray, MainWindow& window, DesktopNotifier& notifier,
                 const Localisation& texts, MessageBoxes& messages);
    ~DeviceWiring();
    DeviceWiring(const DeviceWiring&) = delete;
    DeviceWiring& operator=(const DeviceWiring&) = delete;

private:
    DeviceLink& link_;
    TrayIcon& tray_;
    MainWindow& window_;
    std::unique_ptr<BatteryNoticeObserver> notices_;
    std::unique_ptr<WriteFailureNotices> writeNotices_;
};

// The desktop notice of a battery notice in language (a Low or Charged notice).
DesktopNotice BatteryDesktopNotice(const BatteryNotice& notice, TextLanguage language);

}  // namespace quelvard
