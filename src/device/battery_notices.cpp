// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/battery_notices.h"

#include <algorithm>

#include "device/battery_monitor.h"

namespace quelvard {

namespace {
// The level within the bar's range and the range's width, as the progress bar takes them.
long long Above(int level, int minLevel, int maxLevel) {
    // Clamped into the range, its top raised to minLevel when the bounds are reversed, then
    // measured from minLevel, so never negative.
    return std::clamp<long long>(level, minLevel, std::max(minLevel, maxLevel)) - minLevel;
}
// At least 1, so a range of zero or reversed width never divides by zero.
long long Width(int minLevel, int maxLevel) { return std::max(1LL, static_cast<long long>(maxLevel) - minLevel); }
}  // namespace

int BatteryFillPercent(int level, int minLevel, int maxLevel) {
    const long long range = Width(minLevel, maxLevel);
    // Adding range - 1 rounds up: with 0..249 and level 50, the fill is (5000 + 248) / 249 = 21,
    // while the caption below gives 5000 / 249 = 20.
    return static_cast<int>(std::clamp((Above(level, minLevel, maxLevel) * 100 + range - 1) / range, 0LL, 100LL));
}

int BatteryCaptionPercent(int level, int minLevel, int maxLevel) {
    return static_cast<int>(
        std::clamp(Above(level, minLevel, maxLevel) * 100 / Width(minLevel, maxLevel), 0LL, 100LL));
}

BatteryPhase BatteryPhaseOf(const BatteryMonitor& monitor) {
    if (monitor.IsCharging()) return BatteryPhase::Charging;
    if (monitor.BatteryLevel() < 0) return BatteryPhase::NoReading;
    // Full is told from a reading by the empty samples, since every averaged level has at least
    // one.
    if (monitor.SampleCount() == 0 && monitor.BatteryLevel() == monitor.BatteryMaxLevel()) return BatteryPhase::Full;
    return BatteryPhase::Reading;
}

BatteryState BatteryStateOf(const BatteryMonitor& monitor) {
    return {BatteryPhaseOf(monitor), monitor.BatteryLevel(), monitor.BatteryMinLevel(), monitor.BatteryMaxLevel(),
            monitor.LowMarkPercent()};
}

BatteryNotice BatteryNotices::Update(const BatteryState& state) {
    const BatteryPhase before = last_;
    // The phase is stored before the switch, so a no-reading state between charging and full hides
    // the Charged notice.
    last_ = state.Phase;
    switch (state.Phase) {
        case BatteryPhase::NoReading:
            return {};
        case BatteryPhase::Charging:
            lowArmed_ = true;
            return {};
        case BatteryPhase::Full:
            lowArmed_ = true;
            if (before == BatteryPhase::Charging) return {BatteryNoticeKind::Charged, 0};
            return {};
        case BatteryPhase::Reading:
            break;
    }
    // A fill exactly at the mark counts as low; only a fill above it rearms.
    if (BatteryFillPercent(state.Level, state.MinLevel, state.MaxLevel) > state.LowMarkPercent) {
        lowArmed_ = true;
        return {};
    }
    if (!lowArmed_) return {};
    lowArmed_ = false;
    return {BatteryNoticeKind::Low, BatteryCaptionPercent(state.Level, state.MinLevel, state.MaxLevel)};
}

}  // namespace quelvard
