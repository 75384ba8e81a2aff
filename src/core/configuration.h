// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The global settings in config.ini and currentDpi.ini (section "Setting"). Every key that
// is missing or empty when read is written back with its default, so after one start
// config.ini lists every key. config.ini is made from the distributor's config-set.ini on
// the first start.

#include <string>
#include <string_view>

#include "core/app_paths.h"

namespace quelvard {

inline constexpr const char* kSettingSection = "Setting";

struct Configuration {
    // Receiver identity: a pair reserved for testing; a distributor's config-set.ini sets
    // the real one.
    int Vid = 0x1209;
    int Pid = 0x0001;
    int CurrentProfile = 0;  // the start profile, 0..4 (a value outside falls back to 0)
    std::string Www = kDefaultWebAddress;
    std::string Online = kDefaultWebAddress;
    std::string Help = kDefaultWebAddress;
    int Language = -1;
    int DpiIndicator = 0;  // above 0: the light shows the active DPI stage's colour
    int BatteryMaxVol = 420;
    int BatteryMinVol = 300;
    int BatteryDetectPercent = 50;
    int BatteryValidMin = 0;
    int BatteryValidMax = 249;

    // Battery readings (0..255) of an empty and a full battery, derived once.
    int BatteryMinLevel = 100;
    int BatteryMaxLevel = 255;

    static constexpr const char* kDefaultWebAddress = "https://www.quelvard.example/";
};

// The value of an integer key of section "Setting"; writes the default back when the key
// is missing or empty. Throws ConversionError naming the file, the key and the text for a
// value that is not an integer, and FileWriteError when the write-back fails.
int ReadIntKey(const std::filesystem::path& file, std::string_view key, int defaultValue, bool hex);
std::string ReadTextKey(const std::filesystem::path& file, std::string_view key,
                        std::string_view defaultValue);
void WriteIntKey(const std::filesystem::path& file, std::string_view key, int value, bool hex);

// Makes the writable folder when it is missing (FileWriteError naming config.ini and the
// file that stands where a folder should be, or why the folder cannot be made), copies
// config-set.ini to config.ini when config.ini does not exist (FileReadError when the
// template exists but cannot be read), reads every key of config.ini in the fixed
// order and derives the battery levels. Leftover temporary files of interrupted writes
// in the folder are removed first.
Configuration ReadConfiguration(const AppPaths& paths);

// Battery levels from the calibration keys (truncated, clamped to 0..255, max >= min).
void DeriveBatteryLevels(Configuration& config);

// "CurrentProfile" = startProfileIndex and "DPI Indicator" = dpiIndicator.
void WriteProfileSettings(const AppPaths& paths, int startProfileIndex, int dpiIndicator);
void WriteLanguageSetting(const AppPaths& paths, int language);
// "DPI" of currentDpi.ini, default -1.
int ReadCurrentDpi(const AppPaths& paths);

}  // namespace quelvard
