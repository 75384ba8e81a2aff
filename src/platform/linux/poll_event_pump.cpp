// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/poll_event_pump.h"

#include <poll.h>
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace quelvard {

PollEventPump::PollEventPump() : sources_(&PollEventPump::NowUs) {
    // The kernel may let a sleep run over by the thread's timer slack (50 us by default)
    // to batch wake-ups; a settle time of the mouse is meant to the microsecond.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

std::int64_t PollEventPump::NowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t PollEventPump::Now() const { return NowUs() / 1000; }

// Runs one event, waiting up to timeoutUs (negative: no limit) for a descriptor when
// nothing else is ready.
bool PollEventPump::RunOneReady(std::int64_t timeoutUs) {
    if (sources_.RunPostedTask()) return true;
    if (sources_.FireDueTimer()) return true;
    std::vector<pollfd> fds;
    for (int fd : sources_.WatchedDescriptors()) fds.push_back(pollfd{fd, POLLIN, 0});
    // Timers are kept in microseconds and slept for with ppoll(), so a 100 ms settle
    // lasts 100 ms, not up to a millisecond more.
    timespec timeout{timeoutUs / 1'000'000, (timeoutUs % 1'000'000) * 1000};
    const int ready = ::ppoll(fds.data(), fds.size(), timeoutUs < 0 ? nullptr : &timeout, nullptr);
    if (ready <= 0) return false;  // time out, or EINTR: the caller looks at the clock again
    for (std::size_t i = 0; i < fds.size(); ++i) {
        const std::size_t at = (nextDescriptor_ + i) % fds.size();
        if (fds[at].revents != 0 && sources_.DispatchReadable(fds[at].fd)) {
            nextDescriptor_ = at + 1;
            return true;
        }
    }
    return false;
}

bool PollEventPump::RunUntil(const std::function<bool()>& done, std::int64_t deadline) {
    const std::int64_t deadlineUs = deadline == kNoDeadline ? kNoDeadline : deadline * 1000;
    for (;;) {
        if (done()) return true;
        const std::int64_t now = NowUs();
        if (sources_.HasPostedTask()) {
            RunOneReady(0);
            continue;
        }
        if (now >= deadlineUs) {
            // Handle what is ready without waiting, each descriptor once at most, then stop:
            // one that stays readable cannot hold the caller past its deadline.
            for (std::size_t turns = sources_.WatchedDescriptors().size() + 1; turns > 0; --turns) {
                if (!RunOneReady(0)) break;
                if (done()) return true;
            }
            return false;
        }
        std::int64_t wake = std::min(deadlineUs, sources_.NextTimerDue());
        if (wake == kNoDeadline && !sources_.HasWatches()) return done();  // nothing can ever happen
        RunOneReady(wake == kNoDeadline ? -1 : std::max<std::int64_t>(wake - now, 0));
    }
}

}  // namespace quelvard
