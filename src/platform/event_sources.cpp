// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/event_sources.h"

#include <algorithm>

namespace quelvard {

// Each timer registers itself in the loop's timers_ on construction and removes itself on
// destruction, so the loop never holds a destroyed timer; due_ is in microseconds of the loop's
// clock.
class EventSources::LoopTimer final : public Timer {
public:
    LoopTimer(EventSources& loop, std::function<void()> onTimeout, bool singleShot)
        : loop_(loop), onTimeout_(std::move(onTimeout)), singleShot_(singleShot) {
        loop_.timers_.push_back(this);
    }
    ~LoopTimer() override { std::erase(loop_.timers_, this); }

    void Start(int intervalMs) override {
        // A negative interval counts as zero; Start(5) at 1000 µs sets due_ to 6000 µs.
        interval_ = std::max(intervalMs, 0);
        due_ = loop_.nowUs_() + std::int64_t{interval_} * 1000;
        // A fresh sequence number breaks ties between timers due at the same moment, so they fire
        // in the order they were started.
        order_ = ++loop_.sequence_;
        active_ = true;
    }
    void Stop() override { active_ = false; }
    bool IsActive() const override { return active_; }
    int Interval() const override { return interval_; }

    // For a repeating timer of 10 ms that was due at 5000 µs but fires at 30000 µs, the next due_
    // is max(15000, 30000) = 30000, so missed periods are skipped rather than fired in a burst. A
    // single-shot timer is made inactive before its callback, so the callback may Start it again.
    void Fire() {
        if (singleShot_) {
            active_ = false;
        } else {
            // The next period counts from when this one was due; a zero interval still
            // lets the clock move on, so a repeating timer never makes the loop spin.
            due_ = std::max(due_ + std::int64_t{std::max(interval_, 1)} * 1000, loop_.nowUs_());
            order_ = ++loop_.sequence_;
        }
        auto callback = onTimeout_;  // the handler may destroy this timer
        callback();
    }

    EventSources& loop_;
    std::function<void()> onTimeout_;
    bool singleShot_;
    bool active_ = false;
    int interval_ = 0;
    std::int64_t due_ = 0;
    std::uint64_t order_ = 0;
};

struct EventSources::Watch final : FdWatch {
    Watch(EventSources& loop, int fd, std::function<void()> onReadable)
        : loop_(loop), fd_(fd), onReadable_(std::move(onReadable)) {
        loop_.watches_.push_back(this);
    }
    ~Watch() override { std::erase(loop_.watches_, this); }
    EventSources& loop_;
    int fd_;
    std::function<void()> onReadable_;
};

EventSources::EventSources(std::function<std::int64_t()> nowUs) : nowUs_(std::move(nowUs)) {}

// Each task is destroyed inside the body, while timers_ and watches_ still exist, since members
// are destroyed only after the body ends.
EventSources::~EventSources() {
    while (!posted_.empty()) {
        auto task = std::move(posted_.front());
        posted_.pop_front();
    }
}

void EventSources::Post(std::function<void()> task) { posted_.push_back(std::move(task)); }

std::unique_ptr<Timer> EventSources::CreateTimer(std::function<void()> onTimeout, bool singleShot) {
    return std::make_unique<LoopTimer>(*this, std::move(onTimeout), singleShot);
}

std::unique_ptr<FdWatch> EventSources::WatchReadable(int fd, std::function<void()> onReadable) {
    return std::make_unique<Watch>(*this, fd, std::move(onReadable));
}

bool EventSources::RunPostedTask() {
    if (posted_.empty()) return false;
    // The task leaves the queue before it runs, so a task that posts more work only appends behind
    // it.
    auto task = std::move(posted_.front());
    posted_.pop_front();
    task();
    return true;
}

EventSources::LoopTimer* EventSources::NextTimer() const {
    LoopTimer* next = nullptr;
    for (LoopTimer* t : timers_) {
        // Earliest due_ wins; of two timers due at 5000 µs with order 3 and 7, the one with order
        // 3 fires.
        if (t->active_ && (next == nullptr || t->due_ < next->due_ ||
                           (t->due_ == next->due_ && t->order_ < next->order_)))
            next = t;
    }
    return next;
}

bool EventSources::FireDueTimer() {
    LoopTimer* t = NextTimer();
    // At most one timer fires per call, so the caller can handle other events between timers.
    if (t == nullptr || t->due_ > nowUs_()) return false;
    t->Fire();
    return true;
}

std::int64_t EventSources::NextTimerDue() const {
    const LoopTimer* t = NextTimer();
    return t == nullptr ? kNever : t->due_;
}

std::vector<int> EventSources::WatchedDescriptors() const {
    std::vector<int> fds;
    fds.reserve(watches_.size());
    for (const Watch* w : watches_) fds.push_back(w->fd_);
    return fds;
}

bool EventSources::DispatchReadable(int fd) {
    // Handlers may add or remove watches: the watch is looked up by its descriptor.
    auto it = std::find_if(watches_.begin(), watches_.end(), [&](const Watch* w) { return w->fd_ == fd; });
    // When several watches share a descriptor, only the first registered one is called.
    if (it == watches_.end()) return false;
    auto callback = (*it)->onReadable_;  // the handler may destroy its watch
    callback();
    return true;
}

}  // namespace quelvard
