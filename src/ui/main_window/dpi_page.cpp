// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/dpi_page.h"

#include <cstdint>

#include "profiles/profile_ranges.h"
#include "ui/main_window/control_names.h"
#include "ui/main_window/dpi_page_refresh.h"

namespace quelvard {

namespace {
// Bounds the numbered radios: "LightLv" and "BreathSpeed" run 0..3.
constexpr int kHighestStep = 3;  // "LightLv0" ... "LightLv3", "BreathSpeed0" ... "BreathSpeed3"
}

// The branches match full names exactly through NumberOf, so "DPI1" never matches "DPIColor1" or
// "DPICheck1"; names that match nothing are ignored.
void DpiPage::ControlEvent(TSkin& skin, TSkinButton& control) {
    TProfile& profile = ctx_.Store.Current();
    const std::string& name = control.Name;
    TSkin* buttons = ctx_.Skins.Page(kButtonPage);
    // Refreshes the stages on the page that raised the event, plus the Button page's light colour
    // swatch.
    const auto refreshStages = [&] {
        RefreshDpiStages(&skin, buttons, ctx_.Store, ctx_.Config.DpiIndicator, ctx_.Texts.CurrentTable());
    };

    // Radios are numbered from 1 and stages from 0: Mode3 makes stage 2 active.
    if (const int n = NumberOf(name, "Mode", 1, kDpiStageCount); n > 0) {
        profile.DpiStage = static_cast<std::uint8_t>(n - 1);
        refreshStages();
    } else if (const int n = NumberOf(name, "DPICheck", 1, kDpiStageCount); n > 0) {
        // A checked box puts the stage in the cycle (1), an unchecked one takes it out (0).
        profile.DpiStages[n - 1].Enabled = control.Checked ? 1 : 0;
        refreshStages();
    } else if (const int n = NumberOf(name, "DPI", 1, kDpiStageCount); n > 0) {
        // The edited stage becomes the active one, even when it is out of the cycle.
        profile.DpiStages[n - 1].DpiIndex = static_cast<std::uint8_t>(control.SpinValue);
        // The spin captions are redrawn from the new DpiIndex before the active stage moves to the
        // edited one.
        RefreshDpiSpins(&skin, profile);
        profile.DpiStage = static_cast<std::uint8_t>(n - 1);
        refreshStages();
    } else if (const int n = NumberOf(name, "DPIColor", 1, kDpiStageCount); n > 0) {
        // The stage colour editor gets the stage index 0..5; the light colour below is edited with
        // -1.
        ctx_.LightColors.Edit(n - 1);
    } else if (name == "BreathLightFunc") {
        // The indicator lives in Config, not in the profile, so only the colours are redrawn.
        ctx_.Config.DpiIndicator = control.Checked ? 1 : 0;
        RefreshColors(&skin, buttons, ctx_.Store, ctx_.Config.DpiIndicator, ctx_.Texts.CurrentTable());
    } else if (name == "BreathLightColor") {
        ctx_.LightColors.Edit(-1);
    } else if (name == "Standard Mode" || name == "Breath Mode") {
        // Breath Mode sets 1, Standard Mode 0.
        profile.BreathMode = name == "Breath Mode" ? 1 : 0;
    } else if (name == "Light") {
        profile.LightLevel = static_cast<std::uint8_t>(control.SliderValue);
        // The slider's value is stored and the matching LightLv radio checked.
        ShowLightLevel(&skin, profile.LightLevel);
    } else if (name == "Breath Speed") {
        profile.BreathSpeed = static_cast<std::uint8_t>(control.SliderValue);
        ShowBreathSpeed(&skin, profile.BreathSpeed);
    } else if (const int v = NumberOf(name, "LightLv", 0, kHighestStep); v >= 0) {
        profile.LightLevel = static_cast<std::uint8_t>(v);
        ShowLightLevel(&skin, v);
    } else if (const int v = NumberOf(name, "BreathSpeed", 0, kHighestStep); v >= 0) {
        profile.BreathSpeed = static_cast<std::uint8_t>(v);
        ShowBreathSpeed(&skin, v);
    }
}

void DpiPage::Refresh() {
    TSkin* page = ctx_.Skins.Page(kDpiPage);
    TSkin* buttons = ctx_.Skins.Page(kButtonPage);
    // Both calls return at once for a null page; the lines after the check use page directly.
    RefreshDpiSpins(page, ctx_.Store.Current());
    RefreshDpiStages(page, buttons, ctx_.Store, ctx_.Config.DpiIndicator, ctx_.Texts.CurrentTable());
    if (page == nullptr) return;
    // As the mouse is sent it: a breathing mode other than 0 is breathing, steps above 3 are 3.
    const TProfile profile = ClampToDeviceRanges(ctx_.Store.Current());
    RefreshColors(page, buttons, ctx_.Store, ctx_.Config.DpiIndicator, ctx_.Texts.CurrentTable());
    // Exactly one of the two light mode radios is checked: Breath Mode for 1, otherwise Standard
    // Mode.
    page->SetControlChecked(profile.BreathMode == 1 ? "Breath Mode" : "Standard Mode", true);
    page->SetControlChecked("BreathLightFunc", ctx_.Config.DpiIndicator > 0);
    ShowLightLevel(page, profile.LightLevel);
    ShowBreathSpeed(page, profile.BreathSpeed);
}

}  // namespace quelvard
