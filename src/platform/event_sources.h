// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timers, descriptor watches and posted tasks of an event loop that dispatches them
// itself: the poll() loop of the command-line tool and the fake-clock loop of the tests.
// The two differ only in their clock and in how they wait; this holds what they share.
// Times are microseconds of the loop's clock.

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/event_pump.h"

namespace quelvard {

class EventSources {
public:
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    explicit EventSources(std::function<std::int64_t()> nowUs);
    // Unrun tasks are destroyed first: they may own timers or watches of this loop.
    ~EventSources();
    EventSources(const EventSources&) = delete;
    EventSources& operator=(const EventSources&) = delete;

    void Post(std::function<void()> task);
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout, bool singleShot);
    std::unique_ptr<FdWatch> WatchReadable(int fd, std::function<void()> onReadable);

    // Runs the first posted task; false when there is none.
    bool RunPostedTask();
    bool HasPostedTask() const { return !posted_.empty(); }
    // Fires the timer that is due first, if one is due now; false when none is.
    bool FireDueTimer();
    // When the next active timer is due, or kNever.
    std::int64_t NextTimerDue() const;

    bool HasWatches() const { return !watches_.empty(); }
    std::vector<int> WatchedDescriptors() const;
    // Calls the handler of the watch of fd, if it still exists; false when it does not.
    bool DispatchReadable(int fd);

private:
    class LoopTimer;
    struct Watch;
    LoopTimer* NextTimer() const;

    std::function<std::int64_t()> nowUs_;
    std::uint64_t sequence_ = 0;
    std::deque<std::function<void()>> posted_;
    std::vector<LoopTimer*> timers_;
    std::vector<Watch*> watches_;
};

}  // namespace quelvard
