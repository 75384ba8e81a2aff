// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a test's body in a child process as an unprivileged user (nobody) when the test runs
// as root, who reads and writes any file; the child's exit code, 90 when it could not drop
// root, -1 when it did not exit.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace quelvard::test {

inline int RunUnprivileged(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quelvard::test
