// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The DPI page shown from the current profile: the stage spins, the stage radios and check
// boxes, the colour swatches and the light colour. Each function does nothing for a null
// page.

#include "profiles/profile_store.h"
#include "skin/skin.h"
#include "ui/i18n/text_tables.h"

namespace quelvard {

// A colour level triple (0..9 each) as a swatch colour.
TColor SwatchColorOfLevels(const std::uint8_t levels[3]);
// A chosen colour (R | G << 8 | B << 16) as a level triple, each channel to its nearest
// level: a colour made by SwatchColorOfLevels gives its levels back.
void LevelsOfSwatchColor(TColor color, std::uint8_t levels[3]);

// Every function shows the profile as the mouse is sent it (ClampToDeviceRanges): a
// DpiIndex, active stage, colour level, brightness or speed out of range (a damaged or
// hand-edited file) shows as the value the mouse gets instead.

// "DPI1" ... "DPI6" show their stage's DPI value.
void RefreshDpiSpins(TSkin* dpiPage, const TProfile& profile);

// The active stage's radio is checked and its box checked and locked; every other stage's
// radio is enabled only when the stage is in the cycle, its box shows that. Then
// RefreshColors.
void RefreshDpiStages(TSkin* dpiPage, TSkin* buttonPage, const ProfileStore& store, int dpiIndicator,
                      TextTable texts);

// With the indicator on (above 0) the six swatches show the current profile's stage
// colours; off, swatches 1..5 show the light colour of profiles 1..5. Then the colour
// captions and the light colour swatch.
void RefreshColors(TSkin* dpiPage, TSkin* buttonPage, const ProfileStore& store, int dpiIndicator,
                   TextTable texts);

// The "Light" slider at level; the radio "LightLv0" ... "LightLv3" of that level checked.
void ShowLightLevel(TSkin* dpiPage, int level);
// The "Breath Speed" slider at speed; the radio "BreathSpeed0" ... "BreathSpeed3" checked.
void ShowBreathSpeed(TSkin* dpiPage, int speed);

// "BreathLightColor" on the Button page and on the DPI page: the active stage's colour
// with the indicator on, the profile's light colour with it off.
void RefreshLightColorSwatch(TSkin* dpiPage, TSkin* buttonPage, const TProfile& profile, int dpiIndicator);

}  // namespace quelvard
