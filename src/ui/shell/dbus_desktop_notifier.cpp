// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/dbus_desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

#include "platform/qt/guarded_call.h"

namespace quelvard {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr int kServerDecidesExpiry = -1;
const std::string kNoBus = "no bus";

// Each notifier has a connection of its own, so that closing it never closes a connection
// that Qt or another part of the program shares.
int nextConnection = 0;
}  // namespace

DbusDesktopNotifier::DbusDesktopNotifier(NoticeSender sender, DesktopNotifier& fallback, std::ostream& log,
                                         int timeoutMs)
    : sender_(std::move(sender)),
      fallback_(fallback),
      log_(log),
      timeoutMs_(timeoutMs),
      connectionName_(QStringLiteral("quelvard-notices-%1").arg(++nextConnection)) {}

DbusDesktopNotifier::~DbusDesktopNotifier() {
    // Calls still waiting are dropped with their watchers before the connection closes.
    qDeleteAll(findChildren<QDBusPendingCallWatcher*>(Qt::FindDirectChildrenOnly));
    QDBusConnection::disconnectFromBus(connectionName_);
}

QDBusConnection DbusDesktopNotifier::Bus() {
    QDBusConnection bus(connectionName_);
    if (bus.isConnected()) return bus;
    // Never made, or the bus went away: the name is given up and connected anew. An id of
    // the old service means nothing to a new one.
    QDBusConnection::disconnectFromBus(connectionName_);
    lastId_ = 0;
    // The address is read at each attempt (the library reads it only once per process);
    // without one the library looks for the user's bus where the desktop puts it.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    bus = address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_)
                            : QDBusConnection::connectToBus(address, connectionName_);
    if (!bus.isConnected()) {
        const QDBusError error = bus.lastError();
        ReportOnce(kNoBus, "no session bus (" + error.message().toStdString() + ")");
        QDBusConnection::disconnectFromBus(connectionName_);
    }
    return bus;
}

void DbusDesktopNotifier::Notify(const DesktopNotice& notice) {
    QDBusConnection bus = Bus();
    if (!bus.isConnected()) {
        fallback_.Notify(notice);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), sender_.DesktopEntry}};
    call << sender_.AppName << static_cast<uint>(lastId_) << sender_.AppIcon << QString::fromStdU16String(notice.Title)
         << QString::fromStdU16String(notice.Body) << QStringList() << hints << kServerDecidesExpiry;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs_), this);
    ++pending_;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, notice](QDBusPendingCallWatcher* w) {
        --pending_;
        w->deleteLater();
        GuardedCall([&] { Answered(*w, notice); });
    });
}

void DbusDesktopNotifier::Answered(QDBusPendingCallWatcher& call, const DesktopNotice& notice) {
    const QDBusPendingReply<uint> reply = call;
    if (reply.isError()) {
        const QDBusError error = reply.error();
        const std::string what = error.name().toStdString() + ": " + error.message().toStdString();
        // The bus closing under a call is the bus going away, reported as such.
        if (error.type() == QDBusError::Disconnected) {
            ReportOnce(kNoBus, "no session bus (" + what + ")");
        } else {
            ReportOnce(error.name().toStdString(), "the notification service did not show a notice (" + what + ")");
        }
        fallback_.Notify(notice);
        return;
    }
    lastId_ = reply.value();
}

void DbusDesktopNotifier::ReportOnce(const std::string& kind, const std::string& message) {
    if (!reported_.insert(kind).second) return;
    log_ << "quelvard-mouse: desktop notices: " << message << "; they are shown by the tray icon instead\n";
    log_.flush();
}

}  // namespace quelvard
