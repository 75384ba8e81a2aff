// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_database.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <system_error>
#include <vector>

namespace quelvard {

UserHomeEntry HomeOfThisUser() {
    UserHomeEntry entry;
    const uid_t uid = getuid();
    entry.UserId = uid;
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    constexpr std::size_t kLargestBuffer = std::size_t{1} << 20;
    for (;;) {
        passwd record{};
        passwd* found = nullptr;
        const int error = getpwuid_r(uid, &record, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < kLargestBuffer) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error == 0 && found != nullptr) {
            entry.Home = record.pw_dir != nullptr ? record.pw_dir : "";
        } else if (error != 0 && error != ENOENT && error != ESRCH) {
            // glibc answers 0 without an entry for an unknown user; ENOENT and ESRCH mean
            // the same on some systems. Anything else is a database that could not be read.
            entry.Error = std::system_category().message(error);
        }
        return entry;
    }
}

}  // namespace quelvard
