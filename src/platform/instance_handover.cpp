// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instance_handover.h"

namespace quelvard {

HandOverResult HandOverToRunningInstance(InstanceChannel& channel, StartMode mode, int exitWaitMs) {
    if (mode != StartMode::Destroy) {
        return channel.SendToRunning(MessageFor(InstanceRequest::Show)) ? HandOverResult::ShowSent
                                                                          : HandOverResult::Unreachable;
    }
    // Take hold of the running process before asking it to end, so that the wait and the
    // kill concern that process and no later one.
    channel.RunningPid();
    if (!channel.SendToRunning(MessageFor(InstanceRequest::Exit))) return HandOverResult::Unreachable;
    if (channel.WaitForRunningToEnd(exitWaitMs)) return HandOverResult::Exited;
    return channel.KillRunning() ? HandOverResult::Killed : HandOverResult::StillRunning;
}

}  // namespace quelvard
