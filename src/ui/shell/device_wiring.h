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
//
// Given the profile per application (Follow), it hears the connection and the end of every
// profile write too.

#include <memory>

#include "device/battery_notice_observer.h"
#include "device/device_link.h"
#include "device/run_state.h"
#include "platform/desktop_notifier.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/main_window.h"
#include "switching/app_switching.h"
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

    // switching must outlive this object, or be followed by no one first (Follow(nullptr)).
    void Follow(AppSwitching* switching);

private:
    // The device link tells one observer of each kind: these tell the tray and the notices,
    // then the switching.
    struct ConnectionRelay : OnlineStateObserver {
        TrayIcon* Tray = nullptr;
        AppSwitching* Switching = nullptr;
        void UpdateOnlineState(bool connected) override;
        void ShowMainWindow(bool show, bool reload) override { Tray->ShowMainWindow(show, reload); }
        void CloseMainWindow() override { Tray->CloseMainWindow(); }
    };
    struct WriteRelay : ProfileWriteObserver {
        ProfileWriteObserver* Notices = nullptr;
        AppSwitching* Switching = nullptr;
        void ProfileWriteEnded(SyncOutcome outcome) override;
    };

    DeviceLink& link_;
    TrayIcon& tray_;
    MainWindow& window_;
    std::unique_ptr<BatteryNoticeObserver> notices_;
    std::unique_ptr<WriteFailureNotices> writeNotices_;
    ConnectionRelay connection_;
    WriteRelay writes_;
};

// The desktop notice of a battery notice in language (a Low or Charged notice).
DesktopNotice BatteryDesktopNotice(const BatteryNotice& notice, TextLanguage language);

}  // namespace quelvard
