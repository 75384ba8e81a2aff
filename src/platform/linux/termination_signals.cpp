// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace quelvard {

namespace {

// The signals that are redirected to the pipe; gPrevious keeps one saved handler per entry, in the
// same order.
constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// Read by the signal handler, so it is atomic; -1 means no object exists, and the handler then
// writes nothing.
std::atomic<int> gWriteFd{-1};
std::array<struct sigaction, kSignals.size()> gPrevious{};

extern "C" void OnTerminationSignal(int signal) {
    // errno is saved and restored because write may change it beneath the interrupted code.
    const int saved = errno;
    const int fd = gWriteFd.load();
    if (fd >= 0) {
        // One byte per signal, holding the signal's number.
        const auto byte = static_cast<unsigned char>(signal);
        // A full pipe already holds signals enough to end the application.
        static_cast<void>(::write(fd, &byte, 1));
    }
    errno = saved;
}

[[noreturn]] void ThrowErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

TerminationSignals::TerminationSignals() {
    // The handler uses the single global gWriteFd, so a second object is refused.
    if (gWriteFd.load() >= 0) throw std::logic_error("termination signals are already watched");
    int fds[2];
    // Both ends are non-blocking: the handler can never stall on a full pipe, and TakeSignals
    // stops with EAGAIN once the pipe is empty.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) ThrowErrno("termination signal pipe");
    readFd_ = fds[0];
    writeFd_ = fds[1];
    // The write end is published before any handler is installed, so a signal that arrives at once
    // already finds the pipe.
    gWriteFd.store(writeFd_);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls that a signal interrupts, instead of failing them with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // On failure, the handlers already replaced are put back, and the pipe is closed before
        // throwing.
        if (::sigaction(kSignals[i], &action, &gPrevious[i]) != 0) {
            const int error = errno;
            for (std::size_t j = 0; j < i; ++j) ::sigaction(kSignals[j], &gPrevious[j], nullptr);
            gWriteFd.store(-1);
            ::close(readFd_);
            ::close(writeFd_);
            throw std::system_error(error, std::generic_category(), "termination signal handler");
        }
    }
}

TerminationSignals::~TerminationSignals() {
    // The old handlers are restored before the pipe is closed, so no handler of this object is
    // left pointing at a closed descriptor.
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    gWriteFd.store(-1);
    ::close(readFd_);
    ::close(writeFd_);
}

std::vector<int> TerminationSignals::TakeSignals() {
    std::vector<int> taken;
    unsigned char bytes[16];
    for (;;) {
        // The pipe is drained in 16-byte reads until it is empty, so signals are returned in order
        // of arrival.
        const ssize_t n = ::read(readFd_, bytes, sizeof bytes);
        if (n > 0) {
            taken.insert(taken.end(), bytes, bytes + n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN ends the drain normally; any other error is thrown.
        if (n < 0 && errno != EAGAIN) ThrowErrno("termination signal pipe");
        return taken;
    }
}

}  // namespace quelvard
