// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for a desktop's tray in the tests: it owns org.kde.StatusNotifierWatcher on
// the session bus that DBUS_SESSION_BUS_ADDRESS names, says a tray host is registered, and
// appends each item that registers to a file, one line each: the name the item gave, a
// tab, the unique bus name of its sender. Qt's tray icon registers itself this way when
// it finds a watcher with a host; the test then reads the item and its menu from the item
// itself.
//
//   fake_status_notifier_watcher --record FILE
//
// It prints "ready" once it owns the name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

const QString kName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

class Watcher final : public QDBusVirtualObject {
public:
    explicit Watcher(QFile& record) : record_(record) {}

    // Qt's tray reads the host property through an interface it builds from this.
    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.kde.StatusNotifierWatcher\">"
            "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" direction=\"in\"/></method>"
            "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" direction=\"in\"/></method>"
            "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
            "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
            "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
            "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QVariantList a = message.arguments();
        QDBusMessage answer;
        if (message.interface() == kName && message.member() == QLatin1String("RegisterStatusNotifierItem") &&
            a.size() == 1) {
            items_ << a[0].toString();
            record_.write((a[0].toString() + '\t' + message.service() + '\n').toUtf8());
            record_.flush();
            answer = message.createReply();
        } else if (message.interface() == kName && message.member() == QLatin1String("RegisterStatusNotifierHost")) {
            answer = message.createReply();
        } else if (message.interface() == kProperties && message.member() == QLatin1String("Get") && a.size() == 2 &&
                   a[0].toString() == kName && Properties().contains(a[1].toString())) {
            answer = message.createReply(QVariant::fromValue(QDBusVariant(Properties().value(a[1].toString()))));
        } else if (message.interface() == kProperties && message.member() == QLatin1String("GetAll") && a.size() == 1) {
            answer = message.createReply(a[0].toString() == kName ? Properties() : QVariantMap());
        } else {
            return false;  // Introspect (answered from introspect()) and anything unknown: Qt answers
        }
        connection.send(answer);
        return true;
    }

private:
    QVariantMap Properties() const {
        return {{QStringLiteral("RegisteredStatusNotifierItems"), items_},
                {QStringLiteral("IsStatusNotifierHostRegistered"), true},
                {QStringLiteral("ProtocolVersion"), 0}};
    }

    QFile& record_;
    QStringList items_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 || args[1] != QLatin1String("--record")) {
        std::fputs("usage: fake_status_notifier_watcher --record FILE\n", stderr);
        return 2;
    }
    QFile record(args[2]);
    if (!record.open(QIODevice::WriteOnly | QIODevice::Append)) {
        std::fprintf(stderr, "fake_status_notifier_watcher: %s: %s\n", qPrintable(args[2]),
                     qPrintable(record.errorString()));
        return 1;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    Watcher watcher(record);
    if (!bus.isConnected() || !bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher) ||
        !bus.registerService(kName)) {
        std::fprintf(stderr, "fake_status_notifier_watcher: cannot serve %s: %s\n", qPrintable(kName),
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
