// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single-instance guard and the channel between a later start and the running
// instance. One process per user holds the guard and listens; a later start finds it held,
// sends it a message (instance_message.h) and, for "Destroy", waits for it to end and
// ends it by force when it does not.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/instance_message.h"

namespace quelvard {

// The guard or the channel cannot be set up (its folder is unsafe, a file cannot be
// created, the listening socket cannot be opened). The message names the path.
class InstanceChannelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InstanceChannelListener {
public:
    virtual ~InstanceChannelListener() = default;
    // A later start asked for the main window (a plain start, or "Hide").
    virtual void OnShowRequested() = 0;
    // A later start with "Destroy" asked this instance to end.
    virtual void OnExitRequested() = 0;
};

class InstanceChannel {
public:
    virtual ~InstanceChannel() = default;

    // Takes the guard. true: this process is the running instance from now on and receives
    // the later starts' messages (from the event loop) until the channel is destroyed.
    // false: another process holds it. Throws InstanceChannelError.
    virtual bool TryBecomePrimary() = 0;

    // Messages received by the running instance go to listener (nullptr: dropped).
    virtual void SetListener(InstanceChannelListener* listener) = 0;

    // The process that holds the guard now, as it reported itself and only while it still
    // holds it; 0 when there is none or it cannot be told. The channel keeps hold of that
    // process: WaitForRunningToEnd and KillRunning concern it only, never a later process
    // that happens to get the same id. Throws InstanceChannelError when the system cannot
    // tell who holds the guard (as may the two calls below).
    virtual std::int64_t RunningPid() = 0;

    // Sends message to the running instance and returns once it is delivered; false when
    // the running instance cannot be reached. Blocks the caller (a start that hands over
    // has nothing else to do).
    virtual bool SendToRunning(const InstanceMessage& message) = 0;

    // Waits at most timeoutMs for the process of RunningPid to end. true: it has ended
    // (or none holds the guard); false: it still runs, or it cannot be watched.
    virtual bool WaitForRunningToEnd(int timeoutMs) = 0;

    // Ends the process of RunningPid by force, only while it still holds the guard. true
    // when it was signalled.
    virtual bool KillRunning() = 0;
};

}  // namespace quelvard
