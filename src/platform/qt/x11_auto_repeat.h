// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A held key on X11. By default the X server repeats it as release and press pairs, which
// Qt tells apart from the user's own only by looking ahead at the events already read: on
// a busy machine the repeated press has often not been read yet, and the pair looks like
// the user's. XKB's detectable auto-repeat (a flag of this client alone) makes the server
// send the repeats as presses only, so a release is always the user's, whatever the load.
//
// Written against xcb directly: Qt has no call for it.

namespace quelvard {

// Asks the X server for detectable auto-repeat (on) or the default pairs (off), where the
// application runs on X11. True when the server now does what was asked; false elsewhere
// (Wayland repeats keys in the client, marked as such) or without XKB.
bool SetDetectableAutoRepeat(bool on);

}  // namespace quelvard
