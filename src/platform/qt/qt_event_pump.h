// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The event pump of the application: the Qt event loop of the user-interface thread.
// A wait processes events as they come and otherwise sleeps in the event dispatcher until
// the next event or its deadline, so an unanswered 3000 ms wait costs no CPU. Timers are
// precise QTimers (a 100 ms settle never ends early); watched descriptors are
// QSocketNotifiers, which also fire on hang-up and error. Needs a QCoreApplication.

#include <QObject>

#include "platform/event_pump.h"

namespace quelvard {

class QtEventPump final : public EventPump {
public:
    QtEventPump();
    ~QtEventPump() override;

    // Milliseconds of the monotonic clock (the same clock as the poll pump).
    std::int64_t Now() const override;
    bool RunUntil(const std::function<bool()>& done, std::int64_t deadline = kNoDeadline) override;
    void Post(std::function<void()> task) override;
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout, bool singleShot) override;
    std::unique_ptr<FdWatch> WatchReadable(int fd, std::function<void()> onReadable) override;

private:
    QObject context_;  // receiver of posted tasks; they are dropped with the pump
};

}  // namespace quelvard
