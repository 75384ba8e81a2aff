// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tray icon and what the device link asks of the windows: the icon and the Config item
// follow the connection, and the main window is shown or closed at arrival and unplug. It
// holds the write guard, which keeps the user out while a profile is written. Its message
// bubble shows the desktop notices that the desktop's notification service does not.
//
// The toolkit's icon is made once a tray runs, not before: Qt decides at the first icon
// whether it speaks to a StatusNotifierItem host or docks into an XEmbed tray, and keeps
// that decision, so an icon made before the desktop's tray host registered would never
// reach it. Once made, it follows its tray's restarts by itself.

#include <QIcon>
#include <QSystemTrayIcon>

#include <memory>

#include "device/device_observers.h"
#include "platform/desktop_notifier.h"
#include "platform/pointer_settings.h"
#include "profiles/profile_store.h"
#include "ui/main_window/main_window.h"
#include "ui/shell/button_release_wait.h"
#include "ui/shell/main_form.h"
#include "ui/shell/qt_menus.h"
#include "ui/shell/tray_presence.h"
#include "ui/shell/write_guard.h"

namespace quelvard {

class TrayIcon : public OnlineStateObserver, public DesktopNotifier {
public:
    // connected/unplugged: the two icons (either may be null when its file is missing);
    // store and pointer: the profiles and the desktop's pointer settings that a profile
    // write sets from the current profile.
    TrayIcon(MainForm& form, MainWindow& window, QtMenus& menus, QIcon connected, QIcon unplugged,
             const ProfileStore& store, PointerSettings& pointer);
    ~TrayIcon() override;
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // The toolkit's icon, or null while no tray has run since the start.
    QSystemTrayIcon* Icon() { return icon_.get(); }
    // The picture the icon shows (or will show once a tray runs).
    const QIcon& Picture() const { return picture_; }
    // The tooltip the icon shows (or will show once a tray runs).
    void SetToolTip(const QString& text);
    const QString& ToolTip() const { return toolTip_; }
    // Puts the icon into the desktop's tray, now or as soon as one runs (a tray that starts
    // after the application, as at a login). While none runs (a bare X server, the
    // offscreen platform, a desktop without a tray, a panel that is restarting) the
    // application runs on: the window opens at the mouse's first connection and at a
    // later start, and closing it minimises it (ClosesIntoTray).
    // trays must outlive this icon.
    void ShowInTray(TrayPresence& trays);
    // Closing the main window hides it into the tray: the icon is there to bring it back.
    // Without a tray, closing it minimises it so that the desktop's task bar, dock and
    // window switcher keep it.
    bool ClosesIntoTray() const;
    // The icon was clicked: a double click (or a StatusNotifierItem host's activation,
    // which has no double click) shows the window once the button is up.
    void Activated(QSystemTrayIcon::ActivationReason reason);

    MainForm& Form() { return form_; }
    // The windows while a profile is written (the device link's ProfileSyncHost).
    WriteGuard& Guard() { return guard_; }
    // A request to show the main window that may come at any time (WriteGuard::RequestShow).
    void RequestShow() { guard_.RequestShow(); }
    bool UserBlocked() const { return guard_.Blocked(); }

    // OnlineStateObserver
    void UpdateOnlineState(bool connected) override;
    void ShowMainWindow(bool show, bool reload) override { window_.ShowMainWindow(show, reload); }
    void CloseMainWindow() override { form_.close(); }

    // DesktopNotifier: the icon's message. Without a tray (the icon is not shown) nothing
    // could show it, and the notice goes to standard error.
    void Notify(const DesktopNotice& notice) override;

private:
    // Makes the toolkit's icon once a tray runs.
    void FollowTrays();
    // The Config item, the double click: the window, unless a write keeps the user out.
    void ShowFromTray();
    void SetPicture(const QIcon& picture);

    MainForm& form_;
    MainWindow& window_;
    QtMenus& menus_;
    QIcon connected_, unplugged_;
    WriteGuard guard_;
    QIcon picture_;
    QString toolTip_ = QStringLiteral("QUELVARD Wireless Gaming Mouse");
    std::unique_ptr<QSystemTrayIcon> icon_;
    TrayPresence* trays_ = nullptr;
    ButtonReleaseWait release_;
    // The icon is a StatusNotifierItem: its activation (Trigger) shows the window, as a
    // double click does in other trays.
    bool statusNotifier_ = false;
};

}  // namespace quelvard
