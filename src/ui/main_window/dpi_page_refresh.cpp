// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/dpi_page_refresh.h"

#include <string>
#include <string_view>

#include "profiles/profile_ranges.h"
#include "ui/i18n/captions.h"
#include "ui/main_window/control_names.h"

namespace quelvard {
namespace {

// Digits only, so each byte widens to one UTF-16 unit.
std::u16string DecimalText(int value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

}  // namespace

TColor SwatchColorOfLevels(const std::uint8_t levels[3]) {
    // A level above 9 (from a file) shows as the mouse gets it, 9, instead of spilling into
    // the next component; TColor is 0x00BBGGRR.
    const auto channel = [&](int i) { return static_cast<TColor>(LevelToChannel(ColorLevelInRange(levels[i]))); };
    // Level 0 goes to the low byte and level 2 to the third, matching the 0x00BBGGRR layout.
    return channel(0) | channel(1) << 8 | channel(2) << 16;
}

void LevelsOfSwatchColor(TColor color, std::uint8_t levels[3]) {
    // Byte i of the colour becomes level i, the inverse of SwatchColorOfLevels.
    for (int i = 0; i < 3; ++i) levels[i] = static_cast<std::uint8_t>(ChannelToLevel((color >> (8 * i)) & 0xFF));
}

void RefreshDpiSpins(TSkin* dpiPage, const TProfile& stored) {
    if (dpiPage == nullptr) return;
    // Clamped first, so each DpiIndex is a valid index into DpiValues.
    const TProfile profile = ClampToDeviceRanges(stored);
    for (int j = 0; j < kDpiStageCount; ++j) {
        const int index = profile.DpiStages[j].DpiIndex;
        // DPIJ is set to the stage's index, with the DPI value at that index as its caption.
        dpiPage->SetSpinValue(Numbered("DPI", j + 1), index, DecimalText(DpiValues[index]));
    }
}

void RefreshDpiStages(TSkin* dpiPage, TSkin* buttonPage, const ProfileStore& store, int dpiIndicator,
                      TextTable texts) {
    if (dpiPage == nullptr) return;
    const TProfile profile = ClampToDeviceRanges(store.Current());
    for (int j = 0; j < kDpiStageCount; ++j) {
        const std::string mode = Numbered("Mode", j + 1), check = Numbered("DPICheck", j + 1);
        // The active stage's box is checked and disabled, so the stage in use cannot be taken out
        // of the cycle.
        if (j == profile.DpiStage) {
            dpiPage->SetControlEnabled(mode, true);
            dpiPage->SetControlChecked(mode, true);
            dpiPage->SetControlChecked(check, true);
            dpiPage->SetControlEnabled(check, false);
        } else {
            // Only Enabled == 1 counts as in the cycle.
            const bool enabled = profile.DpiStages[j].Enabled == 1;
            dpiPage->SetControlEnabled(mode, enabled);
            dpiPage->SetControlChecked(check, enabled);
            dpiPage->SetControlEnabled(check, true);
        }
    }
    // The colours follow, because their swatches and captions depend on the same profile and
    // indicator.
    RefreshColors(dpiPage, buttonPage, store, dpiIndicator, texts);
}

void RefreshColors(TSkin* dpiPage, TSkin* buttonPage, const ProfileStore& store, int dpiIndicator,
                   TextTable texts) {
    if (dpiPage != nullptr) {
        // Indicator on: every stage's swatch shows its own colour; off: one swatch per profile, in
        // profile order.
        if (dpiIndicator > 0) {
            for (int j = 0; j < kDpiStageCount; ++j)
                dpiPage->SetSwatchColor(Numbered("DPIColor", j + 1),
                                        SwatchColorOfLevels(store.Current().DpiStages[j].Color));
        } else {
            for (int i = 0; i < kProfileCount; ++i)
                dpiPage->SetSwatchColor(Numbered("DPIColor", i + 1), SwatchColorOfLevels(store.Profiles[i].LightColor));
        }
        // The captions are switched to match the indicator's mode.
        ApplyDpiColorCaptions(texts, dpiPage, dpiIndicator);
    }
    // Runs even for a null DPI page, so the Button page's swatch is still updated.
    RefreshLightColorSwatch(dpiPage, buttonPage, store.Current(), dpiIndicator);
}

namespace {

// A slider of 0..3 with one radio per value: the slider at v, then radio v checked.
void ShowSliderAndRadio(TSkin* page, std::string_view slider, std::string_view radioPrefix, int v) {
    if (page == nullptr) return;
    page->SetSliderValue(slider, v);
    // The slider is always set; only values 0..3 have a radio to check.
    if (v >= 0 && v <= 3) page->SetControlChecked(Numbered(radioPrefix, v), true);
}

}  // namespace

void ShowLightLevel(TSkin* dpiPage, int level) { ShowSliderAndRadio(dpiPage, "Light", "LightLv", level); }

void ShowBreathSpeed(TSkin* dpiPage, int speed) {
    ShowSliderAndRadio(dpiPage, "Breath Speed", "BreathSpeed", speed);
}

void RefreshLightColorSwatch(TSkin* dpiPage, TSkin* buttonPage, const TProfile& stored, int dpiIndicator) {
    // The active stage as the mouse is sent it: a stage above 5 is stage 5.
    const TProfile profile = ClampToDeviceRanges(stored);
    // The clamped DpiStage keeps the index into DpiStages valid.
    const TColor colour = SwatchColorOfLevels(dpiIndicator > 0 ? profile.DpiStages[profile.DpiStage].Color
                                                               : profile.LightColor);
    // The same colour goes to both pages; a null page is skipped.
    for (TSkin* page : {buttonPage, dpiPage})
        if (page != nullptr) page->SetSwatchColor("BreathLightColor", colour);
}

}  // namespace quelvard
