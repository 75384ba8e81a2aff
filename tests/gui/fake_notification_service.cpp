// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the desktop's notification service in the tests: it owns
// org.freedesktop.Notifications on the session bus that DBUS_SESSION_BUS_ADDRESS names,
// appends each Notify call to a file and answers it as told.
//
//   fake_notification_service --record FILE [--delay-ms MS] [--error NAME]
//
//   --record FILE   one line per Notify call, its arguments separated by tabs:
//                   app_name, replaces_id, app_icon, summary, body, actions (joined by
//                   commas), hints (key=value, sorted, joined by commas), expire_timeout
//   --delay-ms MS   each answer comes MS milliseconds after its call (the service keeps
//                   taking calls meanwhile)
//   --error NAME    each call is answered with the D-Bus error NAME instead of an id
//
// It prints "ready" once it owns the name. Ids count up from 1.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

const QString kName = QStringLiteral("org.freedesktop.Notifications");

QString HintsText(const QVariant& argument) {
    const QVariantMap hints = qdbus_cast<QVariantMap>(argument);
    QStringList parts;
    for (auto it = hints.cbegin(); it != hints.cend(); ++it) parts << it.key() + "=" + it.value().toString();
    return parts.join(',');
}

class Service final : public QDBusVirtualObject {
public:
    Service(QFile& record, int delayMs, QString error) : record_(record), delayMs_(delayMs), error_(std::move(error)) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != kName) return false;
        QDBusMessage answer;
        if (message.member() == QLatin1String("Notify") && message.arguments().size() == 8) {
            const QVariantList a = message.arguments();
            const QStringList line{a[0].toString(), QString::number(a[1].toUInt()), a[2].toString(), a[3].toString(),
                                   a[4].toString(), a[5].toStringList().join(','), HintsText(a[6]),
                                   QString::number(a[7].toInt())};
            record_.write((line.join('\t') + '\n').toUtf8());
            record_.flush();
            answer = error_.isEmpty() ? message.createReply(QVariant::fromValue(++lastId_))
                                      : message.createErrorReply(error_, QStringLiteral("the test service refuses it"));
        } else if (message.member() == QLatin1String("GetCapabilities")) {
            answer = message.createReply(QStringList{QStringLiteral("body")});
        } else {
            return false;
        }
        if (delayMs_ <= 0) {
            connection.send(answer);
        } else {
            message.setDelayedReply(true);
            QTimer::singleShot(delayMs_, Qt::PreciseTimer, [connection, answer] { QDBusConnection(connection).send(answer); });
        }
        return true;
    }

private:
    QFile& record_;
    int delayMs_;
    QString error_;
    uint lastId_ = 0;
};

int Usage() {
    std::fputs("usage: fake_notification_service --record FILE [--delay-ms MS] [--error NAME]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString recordPath, error;
    int delayMs = 0;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--record")) {
            recordPath = args[i + 1];
        } else if (args[i] == QLatin1String("--delay-ms")) {
            delayMs = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--error")) {
            error = args[i + 1];
        } else {
            return Usage();
        }
    }
    if (recordPath.isEmpty() || args.size() % 2 == 0) return Usage();
    QFile record(recordPath);
    if (!record.open(QIODevice::WriteOnly | QIODevice::Append)) {
        std::fprintf(stderr, "fake_notification_service: %s: %s\n", qPrintable(recordPath), qPrintable(record.errorString()));
        return 1;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    Service service(record, delayMs, error);
    if (!bus.isConnected() || !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &service) ||
        !bus.registerService(kName)) {
        std::fprintf(stderr, "fake_notification_service: cannot serve %s: %s\n", qPrintable(kName),
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
