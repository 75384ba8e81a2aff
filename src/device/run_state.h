#pragma once
// The process's run state that every device event handler looks at first.

namespace quelvard {

struct RunState {
    bool StartupSucceeded = false;  // start-up has completed
    bool Terminating = false;       // the application is ending: waits end at once
};

}  // namespace quelvard
