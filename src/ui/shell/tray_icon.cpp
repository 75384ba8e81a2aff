#include "ui/shell/tray_icon.h"
#include "platform/qt/guarded_call.h"

#include <QApplication>

#include "device/pointer_settings_apply.h"

namespace quelvard {

TrayIcon::TrayIcon(MainForm& form, MainWindow& window, QtMenus& menus, QIcon connected, QIcon unplugged,
                   const ProfileStore& store, PointerSettings& pointer)
    : form_(form), window_(window), menus_(menus), connected_(std::move(connected)),
      unplugged_(std::move(unplugged)), store_(store), pointer_(pointer) {
    icon_.setToolTip(QStringLiteral("QUELVARD Wireless Gaming Mouse"));
    icon_.setContextMenu(&menus_.TrayMenu());
    const auto show = [this] { GuardedCall([this] { window_.ShowMainWindow(true, false); }); };
    QObject::connect(&menus_.ConfigItem(), &QAction::triggered, show);
    QObject::connect(&menus_.ExitItem(), &QAction::triggered, [this] { GuardedCall([this] { form_.ExitApplication(); }); });
    QObject::connect(&icon_, &QSystemTrayIcon::activated, [this, show](QSystemTrayIcon::ActivationReason reason) {
        // The window comes once the button is up, so the release does not land on it.
        if (reason == QSystemTrayIcon::DoubleClick) release_.RunAfterRelease(show);
    });
}

void TrayIcon::ShowInTray() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) icon_.show();
}

void TrayIcon::UpdateOnlineState(bool connected) {
    const QIcon& icon = connected ? connected_ : unplugged_;
    if (!icon.isNull()) icon_.setIcon(icon);
    menus_.ConfigItem().setEnabled(connected);
    if (!connected && form_.isVisible()) form_.close();
}

void TrayIcon::BlockUser() {
    menus_.TrayMenu().setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    form_.setEnabled(false);
    window_.ResetAllMouseStates();
}

void TrayIcon::UnblockUser() {
    form_.setEnabled(true);
    QApplication::restoreOverrideCursor();
    menus_.TrayMenu().setEnabled(true);
    window_.ResetAllMouseStates();
}

void TrayIcon::ApplyPointerSettings() {
    // A setting the desktop does not take is not shown to the user; the desktop's
    // implementation logs it.
    static_cast<void>(quelvard::ApplyPointerSettings(store_.Current(), pointer_));
}

}  // namespace quelvard
