// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include "platform/instance_channel.h"

namespace quelvard {

namespace {

// Every failure is thrown with the lock file's path in front of the reason, so callers can tell
// which file failed and why.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
    throw InstanceChannelError("Instance lock " + file.string() + ": " + reason);
}

}  // namespace

InstanceLock::InstanceLock(std::filesystem::path file) : file_(std::move(file)) {
    // O_NOFOLLOW refuses a symbolic link; O_NONBLOCK keeps a FIFO from blocking the open.
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    // ELOOP is what O_NOFOLLOW gives for a symbolic link, so it gets its own message; any other
    // failure carries the system's text for errno.
    if (fd_ < 0) Fail(file_, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    struct stat st {};
    std::string problem;
    // The checks run on the open descriptor rather than the path, so they describe the very file
    // that will be locked; on any problem the descriptor is closed before throwing.
    if (::fstat(fd_, &st) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = "it is not a regular file";
    } else if (st.st_uid != ::geteuid()) {
        problem = "it belongs to user " + std::to_string(st.st_uid);
    }
    if (!problem.empty()) {
        ::close(fd_);
        Fail(file_, problem);
    }
    // Device numbers and inode identify this file among the kernel's locks; HolderPid looks for
    // holders by this identity.
    identity_ = {static_cast<std::uint32_t>(major(st.st_dev)), static_cast<std::uint32_t>(minor(st.st_dev)),
                 static_cast<std::uint64_t>(st.st_ino)};
}

InstanceLock::~InstanceLock() {
    ::close(fd_);  // releases the lock
}

bool InstanceLock::TryAcquire() {
    if (held_) return true;
    // EINTR is retried; EWOULDBLOCK means another open file holds the lock, and any other error is
    // thrown.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return false;
        if (errno != EINTR) Fail(file_, std::strerror(errno));
    }
    const std::string text = std::to_string(::getpid()) + "\n";
    // The file is emptied first so that it holds only the new line, e.g. "4711\n"; if the write
    // fails, the lock is released before throwing.
    if (::ftruncate(fd_, 0) != 0 ||
        ::pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        const int err = errno;
        ::flock(fd_, LOCK_UN);
        // A holder that cannot tell its id could never be ended by "Destroy".
        Fail(file_, std::string("cannot write the process id: ") + std::strerror(err));
    }
    // held_ is set only once the id is written, so later calls return true at once.
    held_ = true;
    return true;
}

std::int64_t InstanceLock::ReportedPid() const {
    char text[32];
    // Reads at most 32 bytes: "4711\n" gives 4711, while "47x\n", "-3\n", an empty file or text
    // with no newline in those bytes give 0.
    const ssize_t n = ::pread(fd_, text, sizeof text, 0);
    if (n <= 0) return 0;
    const char* end = std::find(text, text + n, '\n');
    if (end == text + n) return 0;  // no complete line: being written, or not ours
    std::int64_t pid = 0;
    auto [stop, ec] = std::from_chars(text, end, pid);
    if (ec != std::errc() || stop != end || pid <= 0) return 0;
    return pid;
}

std::int64_t InstanceLock::HolderPid() const {
    // Takes the first holder that FlockHolders reports for identity_ among the locks returned by
    // ReadProcLocks, or 0 when it reports none.
    const std::vector<std::int64_t> holders = FlockHolders(ReadProcLocks(), identity_);
    return holders.empty() ? 0 : holders.front();
}

std::optional<PinnedProcess> InstanceLock::PinHolder() const {
    const std::int64_t reported = ReportedPid();
    if (reported == 0) return std::nullopt;
    // Pin first, then check: a holder confirmed after pinning is the pinned process.
    std::optional<PinnedProcess> process = PinnedProcess::Open(reported);
    // nullopt also when the id no longer names a process, or when the kernel's holder or the
    // file's id differs from it.
    if (!process || !IsHeldBy(*process)) return std::nullopt;
    return process;
}

bool InstanceLock::IsHeldBy(const PinnedProcess& process) const {
    // Both checks must agree: the kernel's holder rules out an id left in the file by an earlier
    // holder, and the file's id must also name that same process.
    return HolderPid() == process.Pid() && ReportedPid() == process.Pid();
}

}  // namespace quelvard
