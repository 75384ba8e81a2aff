// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGTERM, SIGINT and SIGHUP as bytes on a pipe, for an event loop to watch: while the
// object exists, each of these signals writes its number to ReadFd() instead of ending the
// process, so the loop can end the application in its own time. One object at a time.

#include <vector>

namespace quelvard {

class TerminationSignals {
public:
    // Throws std::system_error when the pipe or a handler cannot be set up.
    TerminationSignals();
    // Puts the handlers back that were there before.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Readable while signals are waiting to be taken.
    int ReadFd() const { return readFd_; }
    // The signals received since the last call, in order of arrival.
    std::vector<int> TakeSignals();

private:
    int readFd_ = -1;
    int writeFd_ = -1;
};

}  // namespace quelvard
