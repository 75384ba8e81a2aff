// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_paths.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/executable_path.h"

namespace quelvard {

// Both folders are the same path, so IsPortable() is true and ConfigSetIni() returns the copy in
// this folder even when that file is missing.
AppPaths AppPaths::Portable(const std::filesystem::path& dir) { return AppPaths(dir, dir); }

namespace {

// Only text that starts with '/' counts. A missing value, an empty one and a relative one such as
// "home/a" all fail.
bool IsAbsolute(const std::optional<std::string>& value) { return value && !value->empty() && value->front() == '/'; }

// The home folder for the settings: HOME when it is an absolute path (as the user may point
// it elsewhere), else the user database's. Throws NoHomeFolderError naming why neither will do.
std::filesystem::path HomeFolder(const AppPaths::Environment& environment, const AppPaths::UserDatabase& userDatabase) {
    const std::optional<std::string> home = environment("HOME");
    if (IsAbsolute(home)) return *home;
    // The user database is consulted only when HOME has failed, and at most once. Its entry
    // supplies both the fallback folder and the details for the error message.
    const UserHomeEntry entry = userDatabase();
    if (IsAbsolute(entry.Home)) return *entry.Home;

    // The message joins one reason for HOME and one for the user database, e.g. "no home folder:
    // HOME is not set and user ID 1000 has no entry in the user database".
    std::string why = "no home folder: ";
    if (!home) {
        why += "HOME is not set";
    } else if (home->empty()) {
        why += "HOME is empty";
    } else {
        why += "HOME (\"" + *home + "\") is not an absolute path";
    }
    const std::string user = "user ID " + std::to_string(entry.UserId);
    // A read error is reported ahead of whatever Home holds.
    if (!entry.Error.empty()) {
        why += " and the user database could not be read for " + user + " (" + entry.Error + ")";
    } else if (!entry.Home) {
        why += " and " + user + " has no entry in the user database";
    } else if (entry.Home->empty()) {
        why += " and " + user + "'s entry in the user database has no home folder";
    } else {
        why += " and " + user + "'s home folder in the user database (\"" + *entry.Home +
               "\") is not an absolute path";
    }
    throw NoHomeFolderError(why);
}

}  // namespace

AppPaths AppPaths::ForExecutable(const std::filesystem::path& exeDir, const Environment& environment,
                                 const UserDatabase& userDatabase) {
    std::error_code ec;
    // The error code keeps a missing or unreadable skins entry from throwing; it simply counts as
    // no directory, so the installed layout is chosen. Because this check comes before any
    // variable is read, a portable start never throws NoHomeFolderError.
    if (std::filesystem::is_directory(exeDir / "skins", ec)) return Portable(exeDir);
    // XDG_CONFIG_HOME counts only as an absolute path, as the base directory rules say.
    const std::optional<std::string> xdg = environment("XDG_CONFIG_HOME");
    // HomeFolder runs only when XDG_CONFIG_HOME is not absolute. For example,
    // XDG_CONFIG_HOME="cfg" with HOME="/home/a" gives /home/a/.config.
    const std::filesystem::path config =
        IsAbsolute(xdg) ? std::filesystem::path(*xdg) : HomeFolder(environment, userDatabase) / ".config";
    // <prefix>/bin/quelvard-mouse -> <prefix>/share/quelvard-mouse
    std::filesystem::path data = exeDir.parent_path() / "share" / "quelvard-mouse";
    // For example, exeDir /usr/bin gives the data folder /usr/share/quelvard-mouse.
    return AppPaths(config / "quelvard-mouse", data);
}

AppPaths AppPaths::ForThisProcess() {
    return ForExecutable(
        ExecutableDirectory(),
        [](const char* name) -> std::optional<std::string> {
            // getenv gives null for an unset variable. Mapping that to nullopt lets HomeFolder
            // tell "not set" apart from "empty".
            const char* value = std::getenv(name);
            if (!value) return std::nullopt;
            return std::string(value);
        },
        HomeOfThisUser);
}

std::filesystem::path AppPaths::ConfigSetIni() const {
    std::filesystem::path local = writable_ / "config-set.ini";
    std::error_code ec;
    // Portable layouts always use the local file. Installed ones use it only when it exists; an
    // error while checking counts as absent, which falls back to the data folder.
    if (IsPortable() || std::filesystem::exists(local, ec)) return local;
    return data_ / "config-set.ini";
}

std::filesystem::path AppPaths::DataFile(std::string_view relativeName) const {
    return data_ / RelativeName(relativeName);
}

// Turns backslashes into slashes and strips leading slashes, so the result stays relative and
// data_ / result cannot be replaced by a root path. For example, "\MouseImage\a.jpg" becomes
// MouseImage/a.jpg.
std::filesystem::path RelativeName(std::string_view name) {
    std::string text(name);
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    while (!text.empty() && text.front() == '/') text.erase(0, 1);
    return std::filesystem::path(text);
}

}  // namespace quelvard
