// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/desktop_tray_presence.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>

#include "platform/qt/guarded_call.h"

namespace quelvard {
namespace {
const QString kStatusNotifierWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
}

// The XEmbed watch's bool is ignored; Available asks Owned afresh at each change.
DesktopTrayPresence::DesktopTrayPresence() : xembed_(X11TraySelection::Watch([this](bool) { Changed(); })) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus, watcher_ stays null and statusNotifier_ stays false, so only an XEmbed tray
    // can count.
    if (!bus.isConnected()) return;  // no session bus: no StatusNotifierItem host either
    // Watched before it is asked for, so that a watcher that registers in between is told.
    watcher_ = std::make_unique<QDBusServiceWatcher>(kStatusNotifierWatcher, bus,
                                                     QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged,
                     [this](const QString&, const QString&, const QString& owner) {
                         // An empty new owner means the watcher left the bus; any other owner
                         // means a host is there.
                         statusNotifier_ = !owner.isEmpty();
                         Changed();
                     });
    const QDBusConnectionInterface* names = bus.interface();
    // A blocking query on the bus; a missing bus interface counts as no StatusNotifierItem host.
    statusNotifier_ = names != nullptr && names->isServiceRegistered(kStatusNotifierWatcher).value();
}

DesktopTrayPresence::~DesktopTrayPresence() = default;

// Either kind of tray is enough; xembed_ is checked for null before it is asked.
bool DesktopTrayPresence::Available() const { return statusNotifier_ || (xembed_ != nullptr && xembed_->Owned()); }

void DesktopTrayPresence::Changed() {
    // OnChanged is optional; when set, it runs through GuardedCall.
    if (OnChanged) GuardedCall([this] { OnChanged(); });
}

}  // namespace quelvard
