// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake/fake_event_pump.h"

#include <poll.h>

#include <algorithm>

namespace quelvard {

FakeEventPump::FakeEventPump() : sources_([this] { return now_ * 1000; }) {}

// Runs one event that is ready at the present time; false when there is none.
bool FakeEventPump::RunOneReady() {
    if (sources_.RunPostedTask()) return true;
    for (int fd : sources_.WatchedDescriptors()) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 && p.revents != 0 && sources_.DispatchReadable(fd)) return true;
    }
    return sources_.FireDueTimer();
}

bool FakeEventPump::RunUntil(const std::function<bool()>& done, std::int64_t deadline) {
    for (;;) {
        if (done()) return true;
        if (RunOneReady()) continue;
        if (now_ >= deadline) return false;
        const std::int64_t nextUs = sources_.NextTimerDue();
        if (nextUs == EventSources::kNever && deadline == kNoDeadline) return false;  // nothing can happen
        std::int64_t target = deadline;
        if (nextUs != EventSources::kNever) target = std::min(target, nextUs / 1000);
        now_ = std::max(now_, target);
    }
}

}  // namespace quelvard
