// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ranges of the profile fields that reach the mouse, and the one rule that brings a
// profile into them. A profile read from a file may hold anything; the commands to the
// mouse are built from the clamped profile and the DPI and ADV pages show the clamped
// profile, so the pages always show what the mouse was (or will be) sent.

#include <cstdint>

#include "profiles/profile_record.h"

namespace quelvard {

inline constexpr int kHighestColorLevel = 9;
inline constexpr int kHighestLightStep = 3;  // LightLevel and BreathSpeed
inline constexpr int kDefaultReportRate = 4;  // 500 Hz

// Each field's rule; a value below the range is its first value.
// A DPI stage number or a DpiIndex: above 5 is 5 (the last stage, the highest DPI value).
int DpiIndexInRange(int index);
// A colour level: above 9 is 9.
int ColorLevelInRange(int level);
// A brightness or breathing speed step: above 3 is 3.
int LightStepInRange(int step);
// A report rate other than 1, 2, 4 or 8 (125, 250, 500, 1000 Hz) is 4 (500 Hz).
int ReportRateInRange(int rate);

// The profile with DpiStage, every DpiIndex, every colour level (the stages' and the light
// colour), LightLevel, BreathSpeed and ReportRate brought into range by the rules above,
// and BreathMode and MotionWakeup as 0 or 1 (the mouse only tells 0 from not 0). Every
// other field is copied unchanged.
TProfile ClampToDeviceRanges(const TProfile& profile);

}  // namespace quelvard
