// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing the current profile into the mouse once, as the application does at arrival, for
// the command line: start-up's enumeration, then, when no receiver was taken, a wait of
// up to waitMs for one to arrive (its arrival writes it). The first receiver taken decides
// the outcome: a write cut short by an unplug is reported at once, not waited past.

#include "device/device_link.h"
#include "platform/event_pump.h"

namespace quelvard {

struct ApplyOutcome {
    bool ReceiverFound = false;  // a receiver was taken
    bool Succeeded = false;      // its write ran and every command was acknowledged
    long CommandsWritten = 0;    // output reports the write wrote in full (0: none ran)
};

ApplyOutcome ApplyProfileOnce(DeviceLink& link, EventPump& pump, int waitMs);

}  // namespace quelvard
