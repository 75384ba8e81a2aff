// SPDX-License-Identifier: GPL-3.0-or-later
// Removing the temporary files that interrupted writes left behind.
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/atomic_file.h"

namespace quelvard {

namespace {

bool IsMkstempCharacter(char c) {
    // Only ASCII letters and digits count, the characters a six-character random suffix is taken
    // to use.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// NAME of ".NAME.XXXXXX", or empty when entry does not have that form.
std::string TargetNameOf(const std::string& entry) {
    constexpr std::size_t kSuffix = 7;  // "." + six characters
    // The shortest form is ".", one name character and ".XXXXXX": ".config.json.Ab12Cd" gives a
    // dot at index 12 and returns "config.json".
    if (entry.size() < 1 + 1 + kSuffix || entry.front() != '.') return {};
    const std::size_t dot = entry.size() - kSuffix;
    if (entry[dot] != '.') return {};
    if (!std::all_of(entry.begin() + static_cast<long>(dot) + 1, entry.end(), IsMkstempCharacter)) return {};
    return entry.substr(1, dot - 1);
}

}  // namespace

std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& folder,
                                      const std::vector<std::string>& names, bool alsoExistingNames) {
    std::error_code ec;
    const std::time_t now = std::time(nullptr);
    std::size_t removed = 0;
    // With an error_code, a folder that cannot be opened or read ends the loop quietly instead of
    // throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::string entryName = entry.path().filename().string();
        const std::string name = TargetNameOf(entryName);
        if (name.empty()) continue;
        const bool known = std::find(names.begin(), names.end(), name) != names.end();
        struct stat st {};
        // Skips the entry unless its target name is listed, or alsoExistingNames is set and
        // something of that name exists in the folder (lstat, so a dangling link counts).
        if (!known && !(alsoExistingNames && ::lstat((folder / name).c_str(), &st) == 0)) continue;
        // lstat does not follow links, so only regular files themselves are removed.
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Only files whose modification time is more than kStaleTemporaryAge.count() seconds ago
        // are removed, leaving writes that may still be in progress.
        if (now - st.st_mtime <= kStaleTemporaryAge.count()) continue;
        // Only successful unlinks are counted.
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace quelvard
