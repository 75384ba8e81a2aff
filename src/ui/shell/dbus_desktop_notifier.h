// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Desktop notices through the desktop's notification service (org.freedesktop.Notifications
// on the session bus), with the tray icon's message where the service cannot show them.
//
// Nothing here waits for the service: each notice is one asynchronous Notify call whose
// answer comes back through the event loop, so a slow service (or a hung one, until the
// call's time limit) never holds the windows. At most one call per notice, no retry:
//
//   situation                               what happens                    standard error
//   the service answers                     its id replaces the next notice -
//   no session bus (none set up, gone)      the fallback shows it at once   once
//   no service on the bus, an error answer, the fallback shows it           once per error name
//   no answer in time, the bus going away   when the call ends
//     while the call waits
//
// The bus is connected at the first notice, not before (a program that never has one to
// send never loads the bus). A bus that went away is connected anew at the next notice:
// a session bus restarted at the same address is used again, quietly.

#include <QObject>
#include <QString>

#include <ostream>
#include <set>
#include <string>

#include "platform/desktop_notifier.h"

class QDBusConnection;
class QDBusPendingCallWatcher;

namespace quelvard {

// How the notices name the program: the application's name, its icon's theme name and
// its desktop entry's name (the desktop finds the entry's own name and icon by it).
struct NoticeSender {
    QString AppName;
    QString AppIcon;
    QString DesktopEntry;
};

class DbusDesktopNotifier final : public QObject, public DesktopNotifier {
public:
    // fallback shows a notice the service does not; log gets one line per kind of failure.
    // timeoutMs: how long a call may wait for the service's answer.
    DbusDesktopNotifier(NoticeSender sender, DesktopNotifier& fallback, std::ostream& log, int timeoutMs = 10000);
    ~DbusDesktopNotifier() override;

    void Notify(const DesktopNotice& notice) override;

    // Calls still waiting for the service's answer.
    int PendingCalls() const { return pending_; }

private:
    // The connection to the session bus, made (again) when there is none; not connected
    // when no bus can be reached.
    QDBusConnection Bus();
    void Answered(QDBusPendingCallWatcher& call, const DesktopNotice& notice);
    void ReportOnce(const std::string& kind, const std::string& message);

    NoticeSender sender_;
    DesktopNotifier& fallback_;
    std::ostream& log_;
    int timeoutMs_;
    QString connectionName_;
    unsigned lastId_ = 0;  // the last notice the service showed, replaced by the next one
    int pending_ = 0;
    std::set<std::string> reported_;
};

}  // namespace quelvard
