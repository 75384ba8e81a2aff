// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a stat() result is, in the user's words, for messages about files that are not
// regular files.

#include <string>
#include <sys/stat.h>

namespace quelvard::linux_files {

// "it is a folder, not a file", "it is a FIFO, not a file", ...; empty for a regular file.
std::string NotRegularReason(mode_t mode);

// Whether the mode bits let the caller write the file: the owner's, the group's or the
// others' write bit as they apply to the caller. For root, whose writes the kernel does
// not check, any write bit: a file that nobody may write is treated as read-only.
bool ModeAllowsWriting(const struct stat& st);

}  // namespace quelvard::linux_files
