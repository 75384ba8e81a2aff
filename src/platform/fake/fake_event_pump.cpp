#include "platform/fake/fake_event_pump.h"

#include <poll.h>

#include <algorithm>

namespace quelvard {

class FakeEventPump::FakeTimer final : public Timer {
public:
    FakeTimer(FakeEventPump& pump, std::function<void()> onTimeout, bool singleShot)
        : pump_(pump), onTimeout_(std::move(onTimeout)), singleShot_(singleShot) {
        pump_.timers_.push_back(this);
    }
    ~FakeTimer() override { std::erase(pump_.timers_, this); }

    void Start(int intervalMs) override {
        interval_ = std::max(intervalMs, 0);
        due_ = pump_.now_ + interval_;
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
            // A zero interval would never let the clock move on.
            due_ = pump_.now_ + std::max(interval_, 1);
            order_ = ++pump_.sequence_;
        }
        auto callback = onTimeout_;  // the handler may destroy this timer
        callback();
    }

    FakeEventPump& pump_;
    std::function<void()> onTimeout_;
    bool singleShot_;
    bool active_ = false;
    int interval_ = 0;
    std::int64_t due_ = 0;
    std::uint64_t order_ = 0;
};

struct FakeEventPump::Watch final : FdWatch {
    Watch(FakeEventPump& pump, int fd, std::function<void()> onReadable)
        : pump_(pump), fd_(fd), onReadable_(std::move(onReadable)) {
        pump_.watches_.push_back(this);
    }
    ~Watch() override { std::erase(pump_.watches_, this); }
    FakeEventPump& pump_;
    int fd_;
    std::function<void()> onReadable_;
};

FakeEventPump::FakeEventPump() = default;
FakeEventPump::~FakeEventPump() {
    // Tasks never run may own objects with timers or watches of this loop: they go while
    // the loop can still take those back.
    while (!posted_.empty()) {
        auto task = std::move(posted_.front());
        posted_.pop_front();
    }
}

void FakeEventPump::Post(std::function<void()> task) { posted_.push_back(std::move(task)); }

std::unique_ptr<Timer> FakeEventPump::CreateTimer(std::function<void()> onTimeout, bool singleShot) {
    return std::make_unique<FakeTimer>(*this, std::move(onTimeout), singleShot);
}

std::unique_ptr<FdWatch> FakeEventPump::WatchReadable(int fd, std::function<void()> onReadable) {
    return std::make_unique<Watch>(*this, fd, std::move(onReadable));
}

FakeEventPump::FakeTimer* FakeEventPump::NextTimer() const {
    FakeTimer* next = nullptr;
    for (FakeTimer* t : timers_) {
        if (t->active_ && (next == nullptr || t->due_ < next->due_ ||
                           (t->due_ == next->due_ && t->order_ < next->order_)))
            next = t;
    }
    return next;
}

// Runs one event that is ready at the present time; false when there is none.
bool FakeEventPump::RunOneReady() {
    if (!posted_.empty()) {
        auto task = std::move(posted_.front());
        posted_.pop_front();
        task();
        return true;
    }
    for (Watch* w : watches_) {
        pollfd p{w->fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 && p.revents != 0) {
            auto callback = w->onReadable_;
            callback();
            return true;
        }
    }
    if (FakeTimer* t = NextTimer(); t != nullptr && t->due_ <= now_) {
        t->Fire();
        return true;
    }
    return false;
}

bool FakeEventPump::RunUntil(const std::function<bool()>& done, std::int64_t deadline) {
    for (;;) {
        if (done()) return true;
        if (RunOneReady()) continue;
        if (now_ >= deadline) return false;
        FakeTimer* next = NextTimer();
        if (next == nullptr && deadline == kNoDeadline) return false;  // nothing can happen
        std::int64_t target = deadline;
        if (next != nullptr) target = std::min(target, next->due_);
        now_ = std::max(now_, target);
    }
}

}  // namespace quelvard
