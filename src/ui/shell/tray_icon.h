// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tray icon and what the device link asks of the windows: the icon and the Config item
// follow the connection, the main window is shown or closed at arrival and unplug, and the
// user is kept out while a profile is written. Its message bubble shows the desktop notices
// that the desktop's notification service does not.

#include <QIcon>
#include <QSystemTrayIcon>

#include "device/device_observers.h"
#include "platform/desktop_notifier.h"
#include "platform/pointer_settings.h"
#include "profiles/profile_store.h"
#include "ui/main_window/main_window.h"
#include "ui/shell/button_release_wait.h"
#include "ui/shell/main_form.h"
#include "ui/shell/qt_menus.h"

namespace quelvard {

class TrayIcon : public OnlineStateObserver, public ProfileSyncHost, public DesktopNotifier {
public:
    // connected/unplugged: the two icons (either may be null when its file is missing);
    // store and pointer: the profiles and the desktop's pointer settings that a profile
    // write sets from the current profile.
    TrayIcon(MainForm& form, MainWindow& window, QtMenus& menus, QIcon connected, QIcon unplugged,
             const ProfileStore& store, PointerSettings& pointer);

    QSystemTrayIcon& Icon() { return icon_; }
    // Puts the icon into the system tray. Without a tray (a bare X server, the offscreen
    // platform, a Wayland compositor without a StatusNotifierItem host) the icon stays
    // hidden and the application runs on: the window still opens at the mouse's first
    // connection and at a later start.
    void ShowInTray();

    MainForm& Form() { return form_; }
    // A request to show the main window that may come at any time (a later start of the
    // application): while a profile is being written it waits, and it runs once the write
    // is over, unless the application is ending by then.
    void RequestShow();
    // Whether a profile write keeps the user out.
    bool UserBlocked() const { return blocked_; }

    // OnlineStateObserver
    void UpdateOnlineState(bool connected) override;
    void ShowMainWindow(bool show, bool reload) override { window_.ShowMainWindow(show, reload); }
    void CloseMainWindow() override { form_.close(); }

    // ProfileSyncHost
    void BlockUser() override;
    void UnblockUser() override;
    // The current profile's pointer settings into the desktop.
    void ApplyPointerSettings() override;

    // DesktopNotifier: the icon's message. Without a tray (the icon is not shown) nothing
    // could show it, and the notice goes to standard error.
    void Notify(const DesktopNotice& notice) override;

private:
    MainForm& form_;
    MainWindow& window_;
    QtMenus& menus_;
    QIcon connected_, unplugged_;
    const ProfileStore& store_;
    PointerSettings& pointer_;
    QSystemTrayIcon icon_;
    ButtonReleaseWait release_;
    bool blocked_ = false;
    bool showPending_ = false;
    // The tray is a StatusNotifierItem's: its activation (Trigger) shows the window, as a
    // double click does in other trays.
    bool statusNotifier_ = false;
};

}  // namespace quelvard
