// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/apply_profile.h"

#include <cstdint>

namespace quelvard {

ApplyOutcome ApplyProfileOnce(DeviceLink& link, EventPump& pump, int waitMs) {
    const std::uint64_t before = link.Connection.Generation();
    link.Connection.Enumerate();
    // The arrival of a receiver takes it and writes it before the wait looks again: once
    // one was taken, its write is over, however it ended (an unplug included).
    const auto taken = [&] { return link.Connection.Generation() != before; };
    if (!taken()) pump.RunUntil(taken, pump.Now() + waitMs);

    ApplyOutcome outcome;
    outcome.ReceiverFound = taken();
    if (link.Sync.SyncCount() > 0) {
        outcome.Succeeded = link.Sync.LastSyncSucceeded();
        outcome.CommandsWritten = link.Sync.LastSyncCommandsWritten();
    }
    return outcome;
}

}  // namespace quelvard
