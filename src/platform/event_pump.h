// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The event loop of the user-interface thread, as the plain libraries see it. Everything
// (input reports, device arrival and removal, timers) is delivered on this one thread, so
// nothing is locked. A wait runs the loop: it handles events as they come and sleeps in
// between, it never spins.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/timer.h"

namespace quelvard {

// A watched file descriptor; the watch ends when this object is destroyed.
class FdWatch {
public:
    virtual ~FdWatch() = default;
};

class EventPump {
public:
    static constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();

    virtual ~EventPump() = default;

    // Milliseconds of a monotonic clock.
    virtual std::int64_t Now() const = 0;

    // Handles events until done() returns true or the clock reaches deadline (a value of
    // Now()), whichever comes first; done() is checked before waiting and after every
    // event. Returns done(). A nested call from inside a handler is allowed.
    virtual bool RunUntil(const std::function<bool()>& done, std::int64_t deadline = kNoDeadline) = 0;

    // Handles events for ms milliseconds.
    void RunFor(int ms) {
        RunUntil([] { return false; }, Now() + ms);
    }

    // Runs task once from the loop, after the handler that posts it has returned.
    virtual void Post(std::function<void()> task) = 0;

    // A timer whose onTimeout runs on this loop. A single-shot timer is inactive again
    // when onTimeout runs; a repeating one fires every interval until stopped.
    virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout, bool singleShot) = 0;

    // Calls onReadable from the loop whenever fd is readable (or hung up, or in error).
    virtual std::unique_ptr<FdWatch> WatchReadable(int fd, std::function<void()> onReadable) = 0;
};

}  // namespace quelvard
