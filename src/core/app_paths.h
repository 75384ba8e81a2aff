// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the application's files live. Every path is a folder + a fixed relative name.
//  - Portable layout (the build tree, an unpacked folder): everything is in the folder of
//    the executable, recognised by a skins/ folder beside it.
//  - Installed layout: writable files (config.ini, currentDpi.ini, config/) are in
//    $XDG_CONFIG_HOME/quelvard-mouse/ when that is an absolute path, else in
//    $HOME/.config/quelvard-mouse/ when HOME is, else under the home folder of the user's
//    entry in the user database; without any of them there is no folder for the settings
//    (NoHomeFolderError), never a shared one. Read-only files (skins/, icons,
//    config-set.ini) are in <prefix>/share/quelvard-mouse/.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/user_database.h"

namespace quelvard {

// The installed layout has no folder for the user's settings: neither XDG_CONFIG_HOME, HOME
// nor the user database gives an absolute home folder. what() names each reason.
class NoHomeFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AppPaths {
public:
    using Environment = std::function<std::optional<std::string>(const char*)>;
    using UserDatabase = std::function<UserHomeEntry()>;

    // Both folders the same: a portable application directory.
    static AppPaths Portable(const std::filesystem::path& dir);
    // The layout of an executable in exeDir (see above). environment reads a variable;
    // userDatabase is asked only when neither variable gives the folder. Throws
    // NoHomeFolderError.
    static AppPaths ForExecutable(const std::filesystem::path& exeDir, const Environment& environment,
                                  const UserDatabase& userDatabase);
    // ForExecutable with the running executable, the process environment and the user
    // database's entry of the process's user.
    static AppPaths ForThisProcess();

    bool IsPortable() const { return writable_ == data_; }
    const std::filesystem::path& WritableDir() const { return writable_; }
    const std::filesystem::path& DataDir() const { return data_; }

    std::filesystem::path ConfigIni() const { return writable_ / "config.ini"; }
    std::filesystem::path CurrentDpiIni() const { return writable_ / "currentDpi.ini"; }
    std::filesystem::path ConfigSetIni() const;  // beside config.ini first, else the data folder
    std::filesystem::path ConfigDir() const { return writable_ / "config"; }
    // The rules of a profile per application, beside the profile files.
    std::filesystem::path AppProfilesFile() const { return ConfigDir() / "app-profiles.conf"; }
    std::filesystem::path SkinDir() const { return data_ / "skins"; }
    // A read-only file named relative to the data folder; backslashes separate folders.
    std::filesystem::path DataFile(std::string_view relativeName) const;

private:
    AppPaths(std::filesystem::path writable, std::filesystem::path data)
        : writable_(std::move(writable)), data_(std::move(data)) {}
    std::filesystem::path writable_;
    std::filesystem::path data_;
};

// A relative name from a data file ("MouseImage\MouseImage0.jpg") as a path.
std::filesystem::path RelativeName(std::string_view name);

}  // namespace quelvard
