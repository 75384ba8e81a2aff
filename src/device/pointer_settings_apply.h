// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a profile's pointer settings into the desktop before the profile goes to the
// mouse, so that switching profiles also switches the pointer's behaviour. Each of the four
// settings is one step: the desktop's value is queried first and only a value that differs
// is written; a query that fails skips its step. Double-click time and one-page scrolling
// stay in the profile and are not written.

#include <vector>

#include "platform/pointer_settings.h"
#include "profiles/profile_record.h"

namespace quelvard {

enum class PointerSetting { Acceleration, Speed, ScrollLines, Trails };

// What a run wrote, and which writes the desktop refused (in step order).
struct [[nodiscard]] PointerSettingsResult {
    std::vector<PointerSetting> Written;
    std::vector<PointerSetting> Failed;
};

// 1. Acceleration: set to EnhancePointerPrecision when the desktop's differs.
// 2. Speed: only a PointerSpeed of 1 ... 20, when the desktop's value is not exactly the
//    one that speed is written as.
// 3. Scroll lines: only ScrollLines of 1 ... 10, when the desktop's differ.
// 4. Trails: PointerTrails + 1 positions when PointerTrailsOn, else 0; nothing is written
//    only when the desktop shows trails exactly when PointerTrailsOn and its count is
//    PointerTrails + 1 (so with trails off a working query always leads to a write of 0),
//    or when the count would not fit an int.
PointerSettingsResult ApplyPointerSettings(const TProfile& profile, PointerSettings& desktop);

}  // namespace quelvard
