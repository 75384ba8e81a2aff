#pragma once
// An event pump on poll(2) and the monotonic clock, for programs without a Qt event loop
// (the command-line tool, benchmarks). It sleeps in poll() until a descriptor is readable
// or the next timer or deadline is due, so a long wait uses no CPU.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/event_pump.h"

namespace quelvard {

class PollEventPump final : public EventPump {
public:
    PollEventPump();
    ~PollEventPump() override;

    std::int64_t Now() const override;
    bool RunUntil(const std::function<bool()>& done, std::int64_t deadline = kNoDeadline) override;
    void Post(std::function<void()> task) override;
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout, bool singleShot) override;
    std::unique_ptr<FdWatch> WatchReadable(int fd, std::function<void()> onReadable) override;

    class PollTimer;
    struct Watch;

private:
    friend class PollTimer;
    friend struct Watch;
    static std::int64_t NowUs();
    PollTimer* NextTimer() const;
    bool RunOneReady(std::int64_t timeoutUs);

    std::uint64_t sequence_ = 0;
    std::deque<std::function<void()>> posted_;
    std::vector<PollTimer*> timers_;
    std::vector<Watch*> watches_;
};

}  // namespace quelvard
