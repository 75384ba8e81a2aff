// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A process held by a process file descriptor: waiting for it and signalling it concern
// that very process, even after it has ended and its id has been given to another one.

#include <cstdint>
#include <optional>

namespace quelvard {

class PinnedProcess {
public:
    // nullopt when no process has that id, or the system cannot pin processes.
    static std::optional<PinnedProcess> Open(std::int64_t pid);

    PinnedProcess(PinnedProcess&& other) noexcept;
    PinnedProcess& operator=(PinnedProcess&& other) noexcept;
    PinnedProcess(const PinnedProcess&) = delete;
    PinnedProcess& operator=(const PinnedProcess&) = delete;
    ~PinnedProcess();

    std::int64_t Pid() const { return pid_; }

    // Sleeps until the process ends, at most timeoutMs. true when it has ended.
    bool WaitForExit(int timeoutMs);

    // Sends SIGKILL. true when it was sent (the process had not ended).
    bool Kill();

private:
    PinnedProcess(std::int64_t pid, int fd) : pid_(pid), fd_(fd) {}

    std::int64_t pid_ = 0;
    int fd_ = -1;
};

}  // namespace quelvard
