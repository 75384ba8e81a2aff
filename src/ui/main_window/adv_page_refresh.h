// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ADV page shown from the current profile: the report-rate radio and the pointer
// settings, with the conversions between the profile's values and the controls' positions.
// Each function does nothing for a null page.

#include "profiles/profile_record.h"
#include "skin/skin.h"

namespace quelvard {

// Pointer speed 1 ... 20 <-> position -5 ... 5.
int PointerSpeedPosition(int speed);
int PointerSpeedOfPosition(int position);
// Double-click time 200 ... 900 ms <-> position 0 ... 10.
int DoubleClickPosition(int milliseconds);
int DoubleClickTimeOfPosition(int position);

// The radio of the report rate: 1 "125Hz", 2 "250Hz", 8 "1000Hz", anything else "500Hz".
void RefreshReportRate(TSkin* advPage, const TProfile& profile);
// Precision box, pointer speed, double-click speed, scroll mode and lines, trails.
void RefreshAdvancedPage(TSkin* advPage, const TProfile& profile);

}  // namespace quelvard
