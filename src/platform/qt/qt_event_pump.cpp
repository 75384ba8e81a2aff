// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>

#include "platform/qt/guarded_call.h"
#include "platform/qt/qt_fd_watch.h"
#include "platform/qt/qt_timer.h"

namespace quelvard {

QtEventPump::QtEventPump() = default;
QtEventPump::~QtEventPump() = default;

std::int64_t QtEventPump::Now() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool QtEventPump::RunUntil(const std::function<bool()>& done, std::int64_t deadline) {
    // A timer at the deadline wakes the dispatcher when nothing else happens.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    if (deadline != kNoDeadline) {
        wake.start(static_cast<int>(std::clamp<std::int64_t>(deadline - Now(), 0, INT_MAX)));
    }
    for (;;) {
        if (done()) return true;
        if (Now() >= deadline) {
            // Handle what is ready without waiting, then stop.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return done();
        }
        // Sleeps until at least one event has been handled.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void QtEventPump::Post(std::function<void()> task) {
    // The task is our code called from Qt's dispatcher: a failure goes to the reporter.
    QMetaObject::invokeMethod(
        &context_, [task = std::move(task)] { GuardedCall(task); }, Qt::QueuedConnection);
}

std::unique_ptr<Timer> QtEventPump::CreateTimer(std::function<void()> onTimeout, bool singleShot) {
    return std::make_unique<QtTimer>(std::move(onTimeout), singleShot);
}

std::unique_ptr<FdWatch> QtEventPump::WatchReadable(int fd, std::function<void()> onReadable) {
    return std::make_unique<QtFdWatch>(fd, std::move(onReadable));
}

}  // namespace quelvard
