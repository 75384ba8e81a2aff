// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An event pump on a fake clock for tests: when nothing is ready, time jumps straight to
// the next timer (or the deadline), so a 3000 ms time limit passes in microseconds.
// Watched descriptors are polled without waiting at each step.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/event_pump.h"
#include "platform/event_sources.h"

namespace quelvard {

class FakeEventPump final : public EventPump {
public:
    FakeEventPump();

    std::int64_t Now() const override { return now_; }
    // A loop with no posted task, no ready descriptor and no active timer cannot make
    // progress: without a deadline RunUntil then returns done() instead of hanging.
    bool RunUntil(const std::function<bool()>& done, std::int64_t deadline = kNoDeadline) override;
    void Post(std::function<void()> task) override { sources_.Post(std::move(task)); }
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout, bool singleShot) override {
        return sources_.CreateTimer(std::move(onTimeout), singleShot);
    }
    std::unique_ptr<FdWatch> WatchReadable(int fd, std::function<void()> onReadable) override {
        return sources_.WatchReadable(fd, std::move(onReadable));
    }

    // Moves the clock by ms, running every event that falls due on the way.
    void Advance(int ms) { RunFor(ms); }

private:
    bool RunOneReady();

    std::int64_t now_ = 0;  // milliseconds
    EventSources sources_;
};

}  // namespace quelvard
