// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single-instance lock: a whole-file lock (flock) on a lock file. The holder writes its
// process id into the file. The kernel drops the lock when the holder ends in any way
// (even killed), so a lock file left behind never blocks a later start. Locks belong to
// an open file, so two InstanceLock objects on one file behave as two instances, even in
// one process.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/linux/flock_holders.h"
#include "platform/linux/pinned_process.h"

namespace quelvard {

class InstanceLock {
public:
    // Opens the lock file, creating it (mode 0600) when missing. Throws InstanceChannelError
    // when it cannot, or when the path is not a regular file of this user (a folder, a FIFO,
    // a symbolic link).
    explicit InstanceLock(std::filesystem::path file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    const std::filesystem::path& File() const { return file_; }

    // Takes the lock without waiting and writes this process's id into the file. false when
    // another holds it. Throws InstanceChannelError on any other failure (the lock is then
    // not kept).
    bool TryAcquire();
    bool IsHeld() const { return held_; }

    // The process id written into the file by its last holder; 0 when there is none.
    std::int64_t ReportedPid() const;

    // The process that holds the lock now according to the kernel; 0 when none does.
    std::int64_t HolderPid() const;

    // The process that holds the lock and reported itself in the file, pinned; nullopt
    // when none does, or the reporting process is not the holder (a pid left in the file
    // by an earlier holder).
    std::optional<PinnedProcess> PinHolder() const;

    // Whether process still holds the lock and is the one the file reports.
    bool IsHeldBy(const PinnedProcess& process) const;

private:
    std::filesystem::path file_;
    int fd_ = -1;
    FileIdentity identity_;
    bool held_ = false;
};

}  // namespace quelvard
