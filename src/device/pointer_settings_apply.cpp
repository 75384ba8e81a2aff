// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/pointer_settings_apply.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace quelvard {

namespace {

constexpr int kMinSpeed = 1, kMaxSpeed = 20;
constexpr int kMinScrollLines = 1, kMaxScrollLines = 10;

void Record(PointerSettingsResult& result, PointerSetting setting, bool written) {
    (written ? result.Written : result.Failed).push_back(setting);
}

}  // namespace

PointerSettingsResult ApplyPointerSettings(const TProfile& profile, PointerSettings& desktop) {
    PointerSettingsResult result;

    const bool precision = profile.EnhancePointerPrecision != 0;
    if (const std::optional<bool> accelerated = desktop.MouseAcceleration(); accelerated && *accelerated != precision)
        Record(result, PointerSetting::Acceleration, desktop.SetMouseAcceleration(precision));

    const std::int32_t speed = profile.PointerSpeed;
    if (speed >= kMinSpeed && speed <= kMaxSpeed) {
        // The exact value that would be written is compared: a desktop value between two
        // steps is corrected even when its nearest step is the profile's.
        if (const std::optional<bool> inForce = desktop.MouseSpeedIs(speed); inForce && !*inForce)
            Record(result, PointerSetting::Speed, desktop.SetMouseSpeed(speed));
    }

    const std::int32_t lines = profile.ScrollLines;
    if (lines >= kMinScrollLines && lines <= kMaxScrollLines) {
        if (const std::optional<int> current = desktop.WheelScrollLines(); current && *current != lines)
            Record(result, PointerSetting::ScrollLines, desktop.SetWheelScrollLines(lines));
    }

    if (const std::optional<int> trails = desktop.MouseTrails()) {
        const bool on = profile.PointerTrailsOn != 0;
        // In 64 bits: a trail length read from a file may be the largest 32-bit value.
        const std::int64_t wanted = static_cast<std::int64_t>(profile.PointerTrails) + 1;
        const bool inForce = (*trails > 1) == on && *trails == wanted;
        // A count the desktop cannot take (negative, or beyond an int) is not written, like a
        // speed out of range.
        if (!inForce && (!on || (wanted >= 0 && wanted <= std::numeric_limits<int>::max()))) {
            const int count = on ? static_cast<int>(wanted) : 0;
            Record(result, PointerSetting::Trails, desktop.SetMouseTrails(count));
        }
    }
    return result;
}

}  // namespace quelvard
