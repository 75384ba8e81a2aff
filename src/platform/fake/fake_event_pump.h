#pragma once
// An event pump on a fake clock for tests: when nothing is ready, time jumps straight to
// the next timer (or the deadline), so a 3000 ms time limit passes in microseconds.
// Watched descriptors are polled without waiting at each step.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/event_pump.h"

namespace quelvard {

class FakeEventPump final : public EventPump {
public:
    FakeEventPump();
    ~FakeEventPump() override;

    std::int64_t Now() const override { return now_; }
    // A loop with no posted task, no ready descriptor and no active timer cannot make
    // progress: without a deadline RunUntil then returns done() instead of hanging.
    bool RunUntil(const std::function<bool()>& done, std::int64_t deadline = kNoDeadline) override;
    void Post(std::function<void()> task) override;
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout, bool singleShot) override;
    std::unique_ptr<FdWatch> WatchReadable(int fd, std::function<void()> onReadable) override;

    // Moves the clock by ms, running every event that falls due on the way.
    void Advance(int ms) { RunFor(ms); }

    class FakeTimer;
    struct Watch;

private:
    friend class FakeTimer;
    friend struct Watch;
    bool RunOneReady();
    FakeTimer* NextTimer() const;

    std::int64_t now_ = 0;
    std::uint64_t sequence_ = 0;
    std::deque<std::function<void()>> posted_;
    std::vector<FakeTimer*> timers_;
    std::vector<Watch*> watches_;
};

}  // namespace quelvard
