// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/configuration.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "core/ini_file.h"
#include "core/integer_text.h"
#include "platform/atomic_file.h"
#include "platform/file_read.h"

namespace quelvard {

int ReadIntKey(const std::filesystem::path& file, std::string_view key, int defaultValue, bool hex) {
    IniFile ini(file);
    std::string text = ini.ReadString(kSettingSection, key, "");
    if (text.empty()) {
        WriteIntKey(file, key, defaultValue, hex);
        return defaultValue;
    }
    try {
        return ParseInteger(hex ? "0x" + text : text);
    } catch (const ConversionError&) {
        throw ConversionError(file, key, text, hex);
    }
}

std::string ReadTextKey(const std::filesystem::path& file, std::string_view key,
                        std::string_view defaultValue) {
    IniFile ini(file);
    std::string text = ini.ReadString(kSettingSection, key, "");
    if (!text.empty()) return text;
    if (!defaultValue.empty()) ini.WriteString(kSettingSection, key, defaultValue);
    return std::string(defaultValue);
}

void WriteIntKey(const std::filesystem::path& file, std::string_view key, int value, bool hex) {
    IniFile ini(file);
    ini.WriteString(kSettingSection, key, FormatInteger(value, hex));
}

void DeriveBatteryLevels(Configuration& c) {
    auto level = [&](int vol) {
        double v = vol * static_cast<double>(c.BatteryDetectPercent) * 0.0001 * 255.0 * (1.0 / 1.8);
        // Truncate toward zero, then clamp (also keeps a huge value out of int's range).
        v = std::clamp(v, -1.0, 256.0);
        return std::clamp(static_cast<int>(v), 0, 255);
    };
    c.BatteryMinLevel = level(c.BatteryMinVol);
    c.BatteryMaxLevel = level(c.BatteryMaxVol);
    if (c.BatteryMaxLevel < c.BatteryMinLevel) c.BatteryMaxLevel = c.BatteryMinLevel;
}

namespace {

// config.ini is made from the distributor's template when it does not exist, byte for
// byte and as atomically as every other write: killed half-way, no empty config.ini is
// left to be taken for a real one. A config.ini that appears meanwhile is kept. A missing
// template is no error; one that exists but cannot be read is, since going on would
// write the defaults over the distributor's values for good.
void CopyTemplate(const AppPaths& paths) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(paths.ConfigIni(), ec))) return;
    const std::filesystem::path source = paths.ConfigSetIni();
    const FileRead read = ReadRegularFile(source, IniFile::kMaxFileSize);
    if (read.State == FileRead::Status::Missing) return;
    if (!read.Ok()) throw FileReadError(source, read.Reason);
    if (!read.Complete) throw FileReadError(source, "it is too large");
    CreateFileIfAbsent(paths.ConfigIni(), read.Bytes);
}

// The folder of the writable files, with the folders above it that are missing (an
// $XDG_CONFIG_HOME that does not exist yet is made). A file where one of them should be,
// or a folder that cannot be made, ends the start with an error that names it.
void MakeWritableFolder(const AppPaths& paths) {
    std::error_code ec;
    if (std::filesystem::is_directory(paths.WritableDir(), ec)) return;
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path p = paths.WritableDir(); !p.empty(); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path() || std::filesystem::exists(std::filesystem::symlink_status(p, ec))) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        const std::string reason = MakeFolder(*it);
        if (!reason.empty()) throw FileWriteError(paths.ConfigIni(), reason);
    }
}

}  // namespace

Configuration ReadConfiguration(const AppPaths& paths) {
    MakeWritableFolder(paths);
    RemoveStaleTemporaryFiles(paths.WritableDir(), {"config.ini", "currentDpi.ini"}, true);
    CopyTemplate(paths);
    const auto configIni = paths.ConfigIni();
    Configuration c;
    c.Vid = ReadIntKey(configIni, "VID", c.Vid, true);
    c.Pid = ReadIntKey(configIni, "PID", c.Pid, true);
    c.CurrentProfile = ReadIntKey(configIni, "CurrentProfile", 0, false);
    c.Www = ReadTextKey(configIni, "WWW", Configuration::kDefaultWebAddress);
    c.Online = ReadTextKey(configIni, "Online", Configuration::kDefaultWebAddress);
    c.Help = ReadTextKey(configIni, "Help", Configuration::kDefaultWebAddress);
    c.Language = ReadIntKey(configIni, "Language", -1, false);
    c.DpiIndicator = ReadIntKey(configIni, "DPI Indicator", 0, false);
    c.BatteryMaxVol = ReadIntKey(configIni, "BatteryMaxVol", 420, false);
    c.BatteryMinVol = ReadIntKey(configIni, "BatteryMinVol", 300, false);
    c.BatteryDetectPercent = ReadIntKey(configIni, "BatteryDetectPercent", 50, false);
    c.BatteryValidMin = ReadIntKey(configIni, "BatteryValidMin", 0, false);
    c.BatteryValidMax = ReadIntKey(configIni, "BatteryValidMax", 249, false);
    // A hand-edited start profile outside the five falls back to the first.
    if (c.CurrentProfile < 0 || c.CurrentProfile > 4) c.CurrentProfile = 0;
    DeriveBatteryLevels(c);
    return c;
}

void WriteProfileSettings(const AppPaths& paths, int startProfileIndex, int dpiIndicator) {
    WriteIntKey(paths.ConfigIni(), "CurrentProfile", startProfileIndex, false);
    WriteIntKey(paths.ConfigIni(), "DPI Indicator", dpiIndicator, false);
}

void WriteLanguageSetting(const AppPaths& paths, int language) {
    WriteIntKey(paths.ConfigIni(), "Language", language, false);
}

int ReadCurrentDpi(const AppPaths& paths) {
    return ReadIntKey(paths.CurrentDpiIni(), "DPI", -1, false);
}

}  // namespace quelvard
