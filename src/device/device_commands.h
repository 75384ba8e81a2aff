// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands that carry a profile's device settings, built from the profile record
// brought into the mouse's ranges by ClampToDeviceRanges (profiles/profile_ranges.h), the
// rule by which the pages show the profile too.

#include <cstdint>

#include "profiles/profile_record.h"
#include "profiles/receiver_protocol.h"

namespace quelvard {

inline constexpr std::uint8_t kMotionWakeupFlag = 0x08;

// DpiIndex 0..5 (500 ... 7200 dpi) to the mouse's DPI code.
std::uint8_t DpiCode(int dpiIndex);
// Light index 0..3 to the light code.
std::uint8_t LightCode(int lightIndex);
// BreathSpeed 0..3 to the speed code.
std::uint8_t SpeedCode(int breathSpeed);

// The DPI stage command: stage, the stage's colour (dpiIndicator above 0) or the profile's single colour,
// the DPI code of the stage's DpiIndex. A stage above 5 is taken as 5 (DpiIndexInRange).
DeviceCommand DpiStageCommand(const TProfile& profile, int stage, int dpiIndicator);
// The settings command: report rate (1, 2, 4 or 8), light byte (light code, plus 8 for wake
// on motion), speed code. Breathing with a speed other than 0 uses light index 3 and the speed's code;
// otherwise LightLevel and speed code 0.
DeviceCommand DeviceSettingsCommand(const TProfile& profile);

}  // namespace quelvard
