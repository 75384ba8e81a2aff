// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/profile_ranges.h"

#include <algorithm>

namespace quelvard {

// Clamps to 0 through kDpiStageCount−1; for example, −1 becomes 0.
int DpiIndexInRange(int index) { return std::clamp(index, 0, kDpiStageCount - 1); }
int ColorLevelInRange(int level) { return std::clamp(level, 0, kHighestColorLevel); }
int LightStepInRange(int step) { return std::clamp(step, 0, kHighestLightStep); }

// Only 1, 2, 4 and 8 are kept. Any other value, such as 3 or 0, becomes kDefaultReportRate, not
// the nearest rate.
int ReportRateInRange(int rate) {
    return rate == 1 || rate == 2 || rate == 4 || rate == 8 ? rate : kDefaultReportRate;
}

namespace {

// Keeps the low 8 bits; the callers pass values already clamped.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

void ClampColor(std::uint8_t (&levels)[3]) {
    for (std::uint8_t& level : levels) level = Byte(ColorLevelInRange(level));
}

}  // namespace

// Returns a copy with each ranged field pulled into the device's range. Flags become 0 or 1 (5
// becomes 1), and fields not named here are copied unchanged.
TProfile ClampToDeviceRanges(const TProfile& profile) {
    TProfile p = profile;
    p.ReportRate = Byte(ReportRateInRange(p.ReportRate));
    p.DpiStage = Byte(DpiIndexInRange(p.DpiStage));
    p.MotionWakeup = p.MotionWakeup != 0 ? 1 : 0;
    p.BreathMode = p.BreathMode != 0 ? 1 : 0;
    p.BreathSpeed = Byte(LightStepInRange(p.BreathSpeed));
    p.LightLevel = Byte(LightStepInRange(p.LightLevel));
    ClampColor(p.LightColor);
    for (TDpiStage& stage : p.DpiStages) {
        ClampColor(stage.Color);
        stage.DpiIndex = Byte(DpiIndexInRange(stage.DpiIndex));
    }
    return p;
}

}  // namespace quelvard
