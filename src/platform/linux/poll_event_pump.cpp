#include "platform/linux/poll_event_pump.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace quelvard {

class PollEventPump::PollTimer final : public Timer {
public:
    PollTimer(PollEventPump& pump, std::function<void()> onTimeout, bool singleShot)
        : pump_(pump), onTimeout_(std::move(onTimeout)), singleShot_(singleShot) {
        pump_.timers_.push_back(this);
    }
    ~PollTimer() override { std::erase(pump_.timers_, this); }

    void Start(int intervalMs) override {
        interval_ = std::max(intervalMs, 0);
        due_ = pump_.NowUs() + std::int64_t{interval_} * 1000;
        order_ = ++pump_.sequence_;
        active_ = true;
    }
    void Stop() override { active_ = false; }
    bool IsActive() const override { return active_; }
    int Interval() const override { return interval_; }

    void Fire() {
        if (singleShot_) {
            active_ = false;
        } else {
            due_ = std::max(due_ + std::int64_t{interval_} * 1000, pump_.NowUs());
            order_ = ++pump_.sequence_;
        }
        auto callback = onTimeout_;  // the handler may destroy this timer
        callback();
    }

    PollEventPump& pump_;
    std::function<void()> onTimeout_;
    bool singleShot_;
    bool active_ = false;
    int interval_ = 0;
    std::int64_t due_ = 0;  // microseconds
    std::uint64_t order_ = 0;
};

struct PollEventPump::Watch final : FdWatch {
    Watch(PollEventPump& pump, int fd, std::function<void()> onReadable)
        : pump_(pump), fd_(fd), onReadable_(std::move(onReadable)) {
        pump_.watches_.push_back(this);
    }
    ~Watch() override { std::erase(pump_.watches_, this); }
    PollEventPump& pump_;
    int fd_;
    std::function<void()> onReadable_;
};

PollEventPump::PollEventPump() = default;
PollEventPump::~PollEventPump() {
    // Tasks never run may own objects with timers or watches of this loop: they go while
    // the loop can still take those back.
    while (!posted_.empty()) {
        auto task = std::move(posted_.front());
        posted_.pop_front();
    }
}

std::int64_t PollEventPump::NowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t PollEventPump::Now() const { return NowUs() / 1000; }

void PollEventPump::Post(std::function<void()> task) { posted_.push_back(std::move(task)); }

std::unique_ptr<Timer> PollEventPump::CreateTimer(std::function<void()> onTimeout, bool singleShot) {
    return std::make_unique<PollTimer>(*this, std::move(onTimeout), singleShot);
}

std::unique_ptr<FdWatch> PollEventPump::WatchReadable(int fd, std::function<void()> onReadable) {
    return std::make_unique<Watch>(*this, fd, std::move(onReadable));
}

PollEventPump::PollTimer* PollEventPump::NextTimer() const {
    PollTimer* next = nullptr;
    for (PollTimer* t : timers_) {
        if (t->active_ && (next == nullptr || t->due_ < next->due_ ||
                           (t->due_ == next->due_ && t->order_ < next->order_)))
            next = t;
    }
    return next;
}

// Runs one event, waiting up to timeoutUs (negative: no limit) for a descriptor when
// nothing else is ready.
bool PollEventPump::RunOneReady(std::int64_t timeoutUs) {
    if (!posted_.empty()) {
        auto task = std::move(posted_.front());
        posted_.pop_front();
        task();
        return true;
    }
    if (PollTimer* t = NextTimer(); t != nullptr && t->due_ <= NowUs()) {
        t->Fire();
        return true;
    }
    std::vector<pollfd> fds;
    fds.reserve(watches_.size());
    for (const Watch* w : watches_) fds.push_back(pollfd{w->fd_, POLLIN, 0});
    // Timers are kept in microseconds and slept for with ppoll(), so a 100 ms settle
    // lasts 100 ms, not up to a millisecond more.
    timespec timeout{timeoutUs / 1'000'000, (timeoutUs % 1'000'000) * 1000};
    const int ready = ::ppoll(fds.data(), fds.size(), timeoutUs < 0 ? nullptr : &timeout, nullptr);
    if (ready <= 0) return false;  // time out, or EINTR: the caller looks at the clock again
    // Handlers may add or remove watches: look each one up again by descriptor.
    for (const pollfd& p : fds) {
        if (p.revents == 0) continue;
        auto it = std::find_if(watches_.begin(), watches_.end(),
                               [&](const Watch* w) { return w->fd_ == p.fd; });
        if (it == watches_.end()) continue;
        auto callback = (*it)->onReadable_;
        callback();
        return true;
    }
    return false;
}

bool PollEventPump::RunUntil(const std::function<bool()>& done, std::int64_t deadline) {
    const std::int64_t deadlineUs = deadline == kNoDeadline ? kNoDeadline : deadline * 1000;
    for (;;) {
        if (done()) return true;
        const std::int64_t now = NowUs();
        if (!posted_.empty()) {
            RunOneReady(0);
            continue;
        }
        if (now >= deadlineUs) {
            // Handle what is ready without waiting, then stop.
            if (RunOneReady(0)) continue;
            return false;
        }
        std::int64_t wake = deadlineUs;
        if (const PollTimer* t = NextTimer()) wake = std::min(wake, t->due_);
        if (wake == kNoDeadline && watches_.empty()) return done();  // nothing can ever happen
        RunOneReady(wake == kNoDeadline ? -1 : std::max<std::int64_t>(wake - now, 0));
    }
}

}  // namespace quelvard
