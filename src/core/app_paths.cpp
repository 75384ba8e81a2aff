// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_paths.h"

#include <cstdlib>
#include <system_error>

#include "platform/executable_path.h"

namespace quelvard {

AppPaths AppPaths::Portable(const std::filesystem::path& dir) { return AppPaths(dir, dir); }

AppPaths AppPaths::ForExecutable(const std::filesystem::path& exeDir, const Environment& environment) {
    std::error_code ec;
    if (std::filesystem::is_directory(exeDir / "skins", ec)) return Portable(exeDir);
    std::filesystem::path config;
    if (auto xdg = environment("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
        config = *xdg;
    } else if (auto home = environment("HOME"); home && !home->empty()) {
        config = std::filesystem::path(*home) / ".config";
    } else {
        config = std::filesystem::temp_directory_path();
    }
    // <prefix>/bin/quelvard-mouse -> <prefix>/share/quelvard-mouse
    std::filesystem::path data = exeDir.parent_path() / "share" / "quelvard-mouse";
    return AppPaths(config / "quelvard-mouse", data);
}

AppPaths AppPaths::ForThisProcess() {
    return ForExecutable(ExecutableDirectory(), [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

std::filesystem::path AppPaths::ConfigSetIni() const {
    std::filesystem::path local = writable_ / "config-set.ini";
    std::error_code ec;
    if (IsPortable() || std::filesystem::exists(local, ec)) return local;
    return data_ / "config-set.ini";
}

std::filesystem::path AppPaths::DataFile(std::string_view relativeName) const {
    return data_ / RelativeName(relativeName);
}

std::filesystem::path RelativeName(std::string_view name) {
    std::string text(name);
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    while (!text.empty() && text.front() == '/') text.erase(0, 1);
    return std::filesystem::path(text);
}

}  // namespace quelvard
