// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/pinned_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace quelvard {

namespace {

// Milliseconds on CLOCK_MONOTONIC, which wall-clock changes do not move: 5 s and 250000000 ns give
// 5250.
std::int64_t MonotonicMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Direct system calls: the C library's own declarations lack C linkage in some releases.
int PidfdOpen(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

int PidfdSendSignal(int fd, int signal) {
    return static_cast<int>(::syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0));
}

}  // namespace

std::optional<PinnedProcess> PinnedProcess::Open(std::int64_t pid) {
    // An id of zero or below names no single process, so it is refused before any system call.
    if (pid <= 0) return std::nullopt;
    const int fd = PidfdOpen(static_cast<pid_t>(pid));
    if (fd < 0) return std::nullopt;
    return PinnedProcess(pid, fd);
}

// The moved-from object gets fd -1, so only one object ever closes the descriptor.
PinnedProcess::PinnedProcess(PinnedProcess&& other) noexcept
    : pid_(other.pid_), fd_(std::exchange(other.fd_, -1)) {}

PinnedProcess& PinnedProcess::operator=(PinnedProcess&& other) noexcept {
    if (this != &other) {
        // The descriptor held until now is closed before the other's is taken, so it is not
        // leaked.
        if (fd_ >= 0) ::close(fd_);
        pid_ = other.pid_;
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

PinnedProcess::~PinnedProcess() {
    if (fd_ >= 0) ::close(fd_);
}

bool PinnedProcess::WaitForExit(int timeoutMs) {
    // The descriptor becomes readable when the process ends.
    const std::int64_t deadline = MonotonicMs() + timeoutMs;
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        const std::int64_t left = deadline - MonotonicMs();
        // A deadline already passed becomes 0, a check that does not wait.
        const int n = ::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

bool PinnedProcess::Kill() {
    // The signal goes through the descriptor, so it reaches the pinned process and never a newer
    // one with the same id.
    return PidfdSendSignal(fd_, SIGKILL) == 0;
}

}  // namespace quelvard
