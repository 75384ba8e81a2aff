// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows while a profile is written into the mouse: the user is kept out (the main
// window and the tray menu take no input, the busy cursor, every control drawn disabled),
// a request to show the window waits for the end of the write, and the current profile's
// pointer settings go into the desktop.

#include "device/device_observers.h"
#include "platform/pointer_settings.h"
#include "profiles/profile_store.h"
#include "ui/main_window/main_window.h"
#include "ui/shell/main_form.h"
#include "ui/shell/qt_menus.h"

namespace quelvard {

class WriteGuard final : public ProfileSyncHost {
public:
    WriteGuard(MainForm& form, MainWindow& window, QtMenus& menus, const ProfileStore& store,
               PointerSettings& pointer);
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

    // Whether a profile write keeps the user out.
    bool Blocked() const { return blocked_; }
    // A request to show the main window that may come at any time (a later start of the
    // application): while a profile is being written it waits, and it runs once the write
    // is over, unless the application is ending by then.
    void RequestShow();

    // ProfileSyncHost
    void BlockUser() override;
    void UnblockUser() override;
    // The current profile's pointer settings into the desktop.
    void ApplyPointerSettings() override;

private:
    MainForm& form_;
    MainWindow& window_;
    QtMenus& menus_;
    const ProfileStore& store_;
    PointerSettings& pointer_;
    bool blocked_ = false;
    bool showPending_ = false;
};

}  // namespace quelvard
