// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An event pump on poll(2) and the monotonic clock, for programs without a Qt event loop
// (the command-line tool, benchmarks). It sleeps in poll() until a descriptor is readable
// or the next timer or deadline is due, so a long wait uses no CPU.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/event_pump.h"
#include "platform/event_sources.h"

namespace quelvard {

class PollEventPump final : public EventPump {
public:
    PollEventPump();

    std::int64_t Now() const override;
    bool RunUntil(const std::function<bool()>& done, std::int64_t deadline = kNoDeadline) override;
    void Post(std::function<void()> task) override { sources_.Post(std::move(task)); }
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout, bool singleShot) override {
        return sources_.CreateTimer(std::move(onTimeout), singleShot);
    }
    std::unique_ptr<FdWatch> WatchReadable(int fd, std::function<void()> onReadable) override {
        return sources_.WatchReadable(fd, std::move(onReadable));
    }

private:
    static std::int64_t NowUs();
    bool RunOneReady(std::int64_t timeoutUs);

    EventSources sources_;
    // Where the next look through the ready descriptors starts: just after the one handled
    // last, so one that stays readable (a hung-up peer) cannot starve the others.
    std::size_t nextDescriptor_ = 0;
};

}  // namespace quelvard
