// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a write of the current profile into the mouse ended, and which endings leave the
// user with a mouse that holds part of a profile without anything else telling them.

namespace quelvard {

enum class SyncOutcome {
    Written,       // every command acknowledged
    NotAnswered,   // a command got no echo in time (a silent mouse, an echo lost on the way)
    WriteRefused,  // the receiver did not take an output report
    ReceiverGone,  // the receiver was unplugged or replaced during the write
    Ended,         // an exit ended the write between two commands
    NoMouse,       // no mouse was connected at a command
};

// True for a write that the mouse did not take while its receiver stayed: the user is
// told, since nothing else shows it. An unplug is shown by the connection (the tray, the
// window hiding); an exit ends everything anyway; a refused report is what a receiver
// that is going away gives before its removal is reported, so it is left to the unplug.
constexpr bool MouseLeftIncomplete(SyncOutcome outcome) { return outcome == SyncOutcome::NotAnswered; }

}  // namespace quelvard
