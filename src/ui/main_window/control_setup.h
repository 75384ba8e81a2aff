// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The set-up of the main window's controls after their skins are built: each named control
// gets its kind, range, radio group and text style. A name that a skin file does not define
// is skipped.

#include <string>

#include "skin/skin.h"

namespace quelvard {

inline constexpr int kCaptionWhite = 0xFFFFFF;
inline constexpr int kAlignLeft = -1, kAlignCentre = 0, kAlignRight = 1;

// Shared by the frame, the Button page and the ADV page: the profile name labels stay inert,
// the profile tabs form radio group `group` (which is then incremented), and the buttons
// of the common commands get their text style.
void SetupCommonControls(TSkin& skin, int& group);

// skinPath is the skins folder (with its trailing separator), for the mouse pictures.
void SetupButtonPage(TSkin& page, const std::string& skinPath);
void SetupAdvPage(TSkin& page);
void SetupDpiPage(TSkin& page);
// batteryMin/Max: the range of the battery progress bar.
void SetupFrame(TSkin& frame, int batteryMin, int batteryMax);

// Takes a control out of drawing and hit-testing.
void DeactivateControl(TSkin& skin, std::string_view name);

}  // namespace quelvard
