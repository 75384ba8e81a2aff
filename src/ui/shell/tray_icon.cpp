// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/tray_icon.h"
#include "platform/qt/guarded_call.h"

#include <QApplication>
#include <QTimer>

#include <iostream>

#include "ui/shell/builtin_tray_picture.h"

namespace quelvard {

TrayIcon::TrayIcon(MainForm& form, MainWindow& window, QtMenus& menus, QIcon connected, QIcon unplugged,
                   const ProfileStore& store, PointerSettings& pointer)
    : form_(form), window_(window), menus_(menus), connected_(std::move(connected)),
      unplugged_(std::move(unplugged)), guard_(form, window, menus, store, pointer),
      // Until the connection's rule gives the tray a picture (and where it never does, the
      // connected icon's file being missing) the built-in one stands in: an entry without a
      // picture could not be seen or clicked.
      picture_(BuiltInTrayPicture()) {
    // Showing the window does nothing while a profile is written (the menu is disabled
    // then; a double click may still arrive from the desktop's tray).
    QObject::connect(&menus_.ConfigItem(), &QAction::triggered, [this] { GuardedCall([this] { ShowFromTray(); }); });
    // Exit is honoured at any time: a write that runs stops at its next command.
    QObject::connect(&menus_.ExitItem(), &QAction::triggered, [this] { GuardedCall([this] { form_.ExitApplication(); }); });
}

TrayIcon::~TrayIcon() {
    if (trays_ != nullptr) trays_->OnChanged = {};
}

void TrayIcon::ShowFromTray() {
    if (!guard_.Blocked() && !form_.ExitRequested()) window_.ShowMainWindow(true, false);
}

void TrayIcon::Activated(QSystemTrayIcon::ActivationReason reason) {
    // The window comes once the button is up, so the release does not land on it.
    // Such a tray has no double click: the desktop's click on the item activates it.
    const bool asked =
        reason == QSystemTrayIcon::DoubleClick || (reason == QSystemTrayIcon::Trigger && statusNotifier_);
    if (asked && !guard_.Blocked()) release_.RunAfterRelease([this] { GuardedCall([this] { ShowFromTray(); }); });
}

void TrayIcon::ShowInTray(TrayPresence& trays) {
    trays_ = &trays;
    trays.OnChanged = [this] { FollowTrays(); };
    FollowTrays();
}

void TrayIcon::FollowTrays() {
    if (icon_ != nullptr || trays_ == nullptr || !trays_->Available()) return;
    // The first tray: the icon is made now, of the kind this tray speaks; restarts of it
    // later are the toolkit icon's own business.
    statusNotifier_ = trays_->StatusNotifier();
    icon_ = std::make_unique<QSystemTrayIcon>();
    icon_->setToolTip(toolTip_);
    icon_->setIcon(picture_);
    icon_->setContextMenu(&menus_.TrayMenu());
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) { GuardedCall([&] { Activated(reason); }); });
    icon_->show();
}

bool TrayIcon::ClosesIntoTray() const { return icon_ != nullptr && trays_ != nullptr && trays_->Available(); }

void TrayIcon::SetToolTip(const QString& text) {
    if (text == toolTip_) return;
    toolTip_ = text;
    if (icon_ != nullptr) icon_->setToolTip(toolTip_);
}

void TrayIcon::SetPicture(const QIcon& picture) {
    picture_ = picture;
    if (icon_ != nullptr) icon_->setIcon(picture_);
}

void TrayIcon::UpdateOnlineState(bool connected) {
    // The connected icon decides: without it the tray's picture stays as it is; the
    // unplugged state shows the unplugged icon, or the connected one when that is missing.
    if (!connected_.isNull()) SetPicture(connected || unplugged_.isNull() ? connected_ : unplugged_);
    menus_.ConfigItem().setEnabled(connected);
}

void TrayIcon::Notify(const DesktopNotice& notice) {
    const QString title = QString::fromStdU16String(notice.Title);
    const QString body = QString::fromStdU16String(notice.Body);
    // Asked only once an icon exists: the toolkit decides the kind of its icons at the
    // first question.
    if (icon_ != nullptr && icon_->isVisible() && ClosesIntoTray() && QSystemTrayIcon::supportsMessages()) {
        if (connected_.isNull()) {
            icon_->showMessage(title, body, QSystemTrayIcon::Information);
        } else {
            icon_->showMessage(title, body, connected_);
        }
        return;
    }
    std::cerr << "quelvard-mouse: " << title.toStdString() << ": " << body.toStdString() << '\n';
}

}  // namespace quelvard
