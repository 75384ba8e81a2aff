// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a start does when another instance already runs: a plain start (or "Hide") asks it
// to show its main window; "Destroy" asks it to end, waits up to 2000 ms and then ends it
// by force.

#include "platform/instance_channel.h"
#include "platform/start_mode.h"

namespace quelvard {

inline constexpr int kInstanceExitWaitMs = 2000;

enum class HandOverResult {
    ShowSent,      // the running instance was asked to show its window
    Exited,        // it ended when asked
    Killed,        // it did not end in time and was killed
    StillRunning,  // it did not end in time and could not be killed
    Unreachable,   // no message could be delivered: the caller goes on as a normal instance
};

// For a channel whose TryBecomePrimary returned false.
HandOverResult HandOverToRunningInstance(InstanceChannel& channel, StartMode mode,
                                         int exitWaitMs = kInstanceExitWaitMs);

}  // namespace quelvard
