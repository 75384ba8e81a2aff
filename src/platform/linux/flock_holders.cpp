// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/flock_holders.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/instance_channel.h"

namespace quelvard {

namespace {

// The whole text must be a number in the given base: an empty text, a trailing character or a
// value that does not fit T fails, so "12x" is refused where from_chars alone would stop after 12.
template <typename T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// "fe:00:10953537": major and minor in hexadecimal, the inode in decimal.
bool ParseIdentity(std::string_view text, FileIdentity& id) {
    const auto first = text.find(':');
    if (first == std::string_view::npos) return false;
    // The second colon is searched only after the first, so a text with a single colon such as
    // "fe:00" is refused.
    const auto second = text.find(':', first + 1);
    if (second == std::string_view::npos) return false;
    // For "fe:00:10953537" this gives major 0xfe (254), minor 0 and inode 10953537; any part that
    // fails leaves id partly filled, and the caller then skips the line.
    return ParseNumber(text.substr(0, first), id.DeviceMajor, 16) &&
           ParseNumber(text.substr(first + 1, second - first - 1), id.DeviceMinor, 16) &&
           ParseNumber(text.substr(second + 1), id.Inode);
}

}  // namespace

std::vector<std::int64_t> FlockHolders(std::string_view procLocks, const FileIdentity& file) {
    // One lock a line: "1: FLOCK  ADVISORY  WRITE 24647 fe:00:10953537 0 EOF".
    std::vector<std::int64_t> holders;
    std::istringstream lines{std::string(procLocks)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        // Split on whitespace: w[1] is the lock kind, w[4] the process id and w[5] the
        // device:inode field; a waiter's "->" shifts every field one place.
        std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
        if (w.size() < 6 || w[1] != "FLOCK") continue;  // also skips waiters: "1: -> FLOCK ..."
        std::int64_t pid = 0;
        FileIdentity id;
        if (!ParseNumber(w[4], pid) || pid <= 0 || !ParseIdentity(w[5], id)) continue;
        // A zero major in the wanted identity turns off the device comparison, leaving the inode
        // as the only test.
        const bool sameDevice = file.DeviceMajor == 0 ||
                                (id.DeviceMajor == file.DeviceMajor && id.DeviceMinor == file.DeviceMinor);
        if (sameDevice && id.Inode == file.Inode) {
            // One entry for each matching line, so a process listed twice appears twice.
            holders.push_back(pid);
        }
    }
    return holders;
}

std::string ReadProcLocks() {
    std::ifstream in("/proc/locks", std::ios::binary);
    // errno is read right after the failed open, before anything else can change it.
    if (!in) throw InstanceChannelError(std::string("Cannot read /proc/locks: ") + std::strerror(errno));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace quelvard
