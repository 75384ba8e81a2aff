// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/write_guard.h"

#include <QApplication>
#include <QTimer>

#include "device/pointer_settings_apply.h"
#include "platform/qt/guarded_call.h"

namespace quelvard {

WriteGuard::WriteGuard(MainForm& form, MainWindow& window, QtMenus& menus, const ProfileStore& store,
                       PointerSettings& pointer)
    : form_(form), window_(window), menus_(menus), store_(store), pointer_(pointer) {}

void WriteGuard::RequestShow() {
    if (form_.ExitRequested()) return;
    if (blocked_) {
        showPending_ = true;
        return;
    }
    window_.ShowMainWindow(true, false);
}

void WriteGuard::BlockUser() {
    blocked_ = true;
    menus_.TrayMenu().setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    form_.setEnabled(false);
    window_.ResetAllMouseStates();
    window_.SetUserBlocked(true);
}

void WriteGuard::UnblockUser() {
    window_.SetUserBlocked(false);
    form_.setEnabled(true);
    QApplication::restoreOverrideCursor();
    menus_.TrayMenu().setEnabled(true);
    window_.ResetAllMouseStates();
    blocked_ = false;
    // A show request that waited runs from the loop, once the code that wrote (an
    // arrival shows the window itself afterwards) has returned.
    if (showPending_) {
        showPending_ = false;
        QTimer::singleShot(0, &menus_.TrayMenu(), [this] { GuardedCall([this] { RequestShow(); }); });
    }
}

void WriteGuard::ApplyPointerSettings() {
    // A setting the desktop does not take is not shown to the user; the desktop's
    // implementation logs it.
    static_cast<void>(quelvard::ApplyPointerSettings(store_.Current(), pointer_));
}

}  // namespace quelvard
