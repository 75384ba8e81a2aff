// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running user's entry in the system's user database (on Linux the passwd entry that
// getpwuid_r reads through the name service): the home folder to use when HOME is not set.

#include <optional>
#include <string>

namespace quelvard {

struct UserHomeEntry {
    unsigned long UserId = 0;
    // The home folder as the entry holds it (possibly empty or relative); nullopt when the
    // user ID has no entry or the database could not be read.
    std::optional<std::string> Home;
    // Why the database could not be read; empty when it was (with or without an entry).
    std::string Error;
};

// The entry of the process's real user ID.
UserHomeEntry HomeOfThisUser();

}  // namespace quelvard
