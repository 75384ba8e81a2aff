// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/device_commands.h"

#include <array>

#include "profiles/profile_ranges.h"

namespace quelvard {

namespace {
// Indexed by DpiIndex, and the codes are not in ascending order: index 0 gives code 5 and index 2
// gives code 0.
constexpr std::array<std::uint8_t, 6> kDpiCodes = {5, 4, 0, 1, 2, 3};
constexpr std::array<std::uint8_t, 4> kLightCodes = {0, 1, 2, 4};
// Breath speed 1 gives 0x10 and each step doubles it; speed 0 gives 0.
constexpr std::array<std::uint8_t, 4> kSpeedCodes = {0, 0x10, 0x20, 0x40};
static_assert(kDpiCodes.size() == kDpiStageCount);
// These checks tie the tables to the clamped ranges, so no clamped index can read past a table's
// end.
static_assert(kLightCodes.size() == kHighestLightStep + 1 && kSpeedCodes.size() == kHighestLightStep + 1);
}  // namespace

// The index is brought into range first, so a value outside the range picks an end entry instead
// of reading outside the table.
std::uint8_t DpiCode(int dpiIndex) { return kDpiCodes[static_cast<std::size_t>(DpiIndexInRange(dpiIndex))]; }
std::uint8_t LightCode(int lightIndex) { return kLightCodes[static_cast<std::size_t>(LightStepInRange(lightIndex))]; }
std::uint8_t SpeedCode(int breathSpeed) { return kSpeedCodes[static_cast<std::size_t>(LightStepInRange(breathSpeed))]; }

DeviceCommand DpiStageCommand(const TProfile& stored, int stage, int dpiIndicator) {
    // The same clamped profile that the DPI page shows.
    const TProfile profile = ClampToDeviceRanges(stored);
    const int index = DpiIndexInRange(stage);
    const TDpiStage& s = profile.DpiStages[index];
    // With dpiIndicator 0 or below, every stage carries the profile's single colour instead of its
    // own.
    const std::uint8_t* colour = dpiIndicator > 0 ? s.Color : profile.LightColor;
    return MakeCommand(ReceiverCode::DpiStage, static_cast<std::uint8_t>(index), colour[0], colour[1], colour[2],
                       DpiCode(s.DpiIndex));
}

DeviceCommand DeviceSettingsCommand(const TProfile& stored) {
    const TProfile profile = ClampToDeviceRanges(stored);
    int lightIndex = profile.LightLevel;
    std::uint8_t speed = 0;
    // Breathing with speed 2 gives light index 3 (light code 4) and speed code 0x20; breathing at
    // speed 0 keeps LightLevel and speed 0.
    if (profile.BreathMode != 0 && profile.BreathSpeed != 0) {
        lightIndex = 3;
        speed = SpeedCode(profile.BreathSpeed);
    }
    std::uint8_t light = LightCode(lightIndex);
    // The light codes stay below 8, so adding the flag only sets bit 3: light code 2 becomes 0x0A.
    if (profile.MotionWakeup != 0) light = static_cast<std::uint8_t>(light + kMotionWakeupFlag);
    return MakeCommand(ReceiverCode::DeviceSettings, profile.ReportRate, light, speed, 0, 0);
}

}  // namespace quelvard
