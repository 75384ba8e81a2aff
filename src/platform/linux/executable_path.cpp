// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/executable_path.h"

#include <system_error>

namespace quelvard {

std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    // /proc/self/exe names the running program's file; when it cannot be read, the current folder
    // is returned instead, which need not be the program's.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

}  // namespace quelvard
