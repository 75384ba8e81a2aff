// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/instance_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/instance_channel.h"

namespace quelvard {

namespace {

[[noreturn]] void Refuse(const std::filesystem::path& folder, const std::string& reason) {
    throw InstanceChannelError("Unsafe instance folder " + folder.string() + ": " + reason);
}

std::string OctalMode(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

bool IsPrivateFolder(const std::filesystem::path& folder) {
    try {
        CheckPrivateFolder(folder);
        return true;
    } catch (const InstanceChannelError&) {
        return false;
    }
}

}  // namespace

void CheckPrivateFolder(const std::filesystem::path& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) Refuse(folder, std::strerror(errno));
    if (S_ISLNK(st.st_mode)) Refuse(folder, "it is a symbolic link");
    if (!S_ISDIR(st.st_mode)) Refuse(folder, "it is not a folder");
    if (st.st_uid != ::geteuid()) Refuse(folder, "it belongs to user " + std::to_string(st.st_uid));
    if ((st.st_mode & 07777) != 0700) Refuse(folder, "its mode is " + OctalMode(st.st_mode) + ", not 0700");
}

std::filesystem::path ChooseInstanceFolder(const char* runtimeDir, const std::filesystem::path& tempDir) {
    // A runtime directory that is not ours alone (for example another user's, kept in the
    // environment by a change of user) is not used: the private temporary folder is.
    if (runtimeDir != nullptr && runtimeDir[0] == '/' && IsPrivateFolder(runtimeDir)) return runtimeDir;
    const std::filesystem::path folder = tempDir / ("quelvard-mouse-" + std::to_string(::geteuid()));
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The umask may have taken bits away; nobody else can have changed the new folder.
        if (::chmod(folder.c_str(), 0700) != 0) Refuse(folder, std::strerror(errno));
    } else if (errno != EEXIST) {
        Refuse(folder, std::strerror(errno));
    }
    CheckPrivateFolder(folder);
    return folder;
}

std::filesystem::path InstanceFolder() {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    return ChooseInstanceFolder(std::getenv("XDG_RUNTIME_DIR"), temp);
}

}  // namespace quelvard
