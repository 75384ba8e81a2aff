#include "device/device_commands.h"

#include <algorithm>
#include <array>

namespace quelvard {

namespace {
constexpr std::array<std::uint8_t, 6> kDpiCodes = {5, 4, 0, 1, 2, 3};
constexpr std::array<std::uint8_t, 4> kLightCodes = {0, 1, 2, 4};
constexpr std::array<std::uint8_t, 4> kSpeedCodes = {0, 0x10, 0x20, 0x40};

template <std::size_t N>
std::uint8_t Entry(const std::array<std::uint8_t, N>& table, int index) {
    return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}
}  // namespace

std::uint8_t DpiCode(int dpiIndex) { return Entry(kDpiCodes, dpiIndex); }
std::uint8_t LightCode(int lightIndex) { return Entry(kLightCodes, lightIndex); }
std::uint8_t SpeedCode(int breathSpeed) { return Entry(kSpeedCodes, breathSpeed); }

DeviceCommand DpiStageCommand(const TProfile& profile, int stage, int dpiIndicator) {
    const int index = std::clamp(stage, 0, kDpiStageCount - 1);
    const TDpiStage& s = profile.DpiStages[index];
    const std::uint8_t* colour = dpiIndicator > 0 ? s.Color : profile.LightColor;
    return MakeCommand(ReceiverCode::DpiStage, static_cast<std::uint8_t>(index), colour[0], colour[1], colour[2],
                       DpiCode(s.DpiIndex));
}

DeviceCommand DeviceSettingsCommand(const TProfile& profile) {
    int lightIndex = profile.LightLevel;
    std::uint8_t speed = 0;
    if (profile.BreathMode != 0 && profile.BreathSpeed != 0) {
        lightIndex = 3;
        speed = SpeedCode(profile.BreathSpeed);
    }
    std::uint8_t light = LightCode(lightIndex);
    if (profile.MotionWakeup != 0) light = static_cast<std::uint8_t>(light + kMotionWakeupFlag);
    return MakeCommand(ReceiverCode::DeviceSettings, profile.ReportRate, light, speed, 0, 0);
}

}  // namespace quelvard
