// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which processes hold a whole-file lock (flock) on a file, as the kernel lists them in
// /proc/locks. The kernel records the process that took the lock, so this tells whether a
// given process id still holds it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelvard {

struct FileIdentity {
    std::uint32_t DeviceMajor = 0;
    std::uint32_t DeviceMinor = 0;
    std::uint64_t Inode = 0;
};

// The process ids of the granted flock locks on file in a /proc/locks text (waiting
// requests, marked "->", and other kinds of lock are not holders). A file on an anonymous
// device (major 0: tmpfs, btrfs subvolumes, overlays) is matched by its inode alone: the
// list may name another device for it than stat() does.
std::vector<std::int64_t> FlockHolders(std::string_view procLocks, const FileIdentity& file);

// The current /proc/locks text; throws InstanceChannelError when it cannot be read.
std::string ReadProcLocks();

}  // namespace quelvard
