// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process's run state that every device event handler looks at first.

namespace quelvard {

struct RunState {
    bool StartupSucceeded = false;  // start-up has completed
    bool Terminating = false;       // the application is ending: waits end at once
    // An exit was asked for (the tray's Exit, a later start's "Destroy", a termination
    // signal): a profile write stops at the next command boundary, and nothing new is
    // written or shown. The process ends once the handler that runs returns.
    bool ExitRequested = false;
};

}  // namespace quelvard
