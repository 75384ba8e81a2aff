// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/file_kind.h"

#include <unistd.h>

#include <vector>

namespace quelvard::linux_files {

// Character and block devices both read "a device"; a symbolic link or any type not listed falls
// back to "a special file".
std::string NotRegularReason(mode_t mode) {
    if (S_ISREG(mode)) return {};
    const char* kind = "a special file";
    if (S_ISDIR(mode)) {
        kind = "a folder";
    } else if (S_ISFIFO(mode)) {
        kind = "a FIFO";
    } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
        kind = "a device";
    } else if (S_ISSOCK(mode)) {
        kind = "a socket";
    }
    return std::string("it is ") + kind + ", not a file";
}

namespace {

bool InGroup(gid_t gid) {
    if (gid == ::getegid()) return true;
    // A count of zero groups or a failure returns false at once; the second call's own count is
    // used in the loop because it may differ from the first.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == gid) return true;
    }
    return false;
}

}  // namespace

bool ModeAllowsWriting(const struct stat& st) {
    const uid_t uid = ::geteuid();
    // Only the first class that applies is asked, as the kernel does: an owner of a 0464 file is
    // refused even though group and others may write.
    if (uid == 0) return (st.st_mode & 0222) != 0;
    if (st.st_uid == uid) return (st.st_mode & S_IWUSR) != 0;
    if (InGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

}  // namespace quelvard::linux_files
