// SPDX-License-Identifier: GPL-3.0-or-later
// The DPI page's events: stages, DPI values, colours, brightness and breathing, and the
// colour dialog that the light and stage colours are edited with (also reached from the
// Button page). Every edit changes the profiles in memory only; Apply and OK send them.

#include <cstdint>
#include <optional>

#include "profiles/profile_ranges.h"
#include "ui/main_window/dpi_page_refresh.h"
#include "ui/main_window/main_window.h"

namespace quelvard {

namespace {
constexpr int kHighestStep = 3;  // "LightLv0" ... "LightLv3", "BreathSpeed0" ... "BreathSpeed3"
}

void MainWindow::DpiPageEvent(TSkin& skin, TSkinButton& control) {
    TProfile& profile = ctx_.Store.Current();
    const std::string& name = control.Name;
    TSkin* buttons = PageSkin(kButtonPage);
    const auto refreshStages = [&] {
        RefreshDpiStages(&skin, buttons, ctx_.Store, ctx_.Config.DpiIndicator, ctx_.Texts.CurrentTable());
    };

    if (const int n = NumberOf(name, "Mode", 1, kDpiStageCount); n > 0) {
        profile.DpiStage = static_cast<std::uint8_t>(n - 1);
        refreshStages();
    } else if (const int n = NumberOf(name, "DPICheck", 1, kDpiStageCount); n > 0) {
        profile.DpiStages[n - 1].Enabled = control.Checked ? 1 : 0;
        refreshStages();
    } else if (const int n = NumberOf(name, "DPI", 1, kDpiStageCount); n > 0) {
        // The edited stage becomes the active one, even when it is out of the cycle.
        profile.DpiStages[n - 1].DpiIndex = static_cast<std::uint8_t>(control.SpinValue);
        RefreshDpiSpins(&skin, profile);
        profile.DpiStage = static_cast<std::uint8_t>(n - 1);
        refreshStages();
    } else if (const int n = NumberOf(name, "DPIColor", 1, kDpiStageCount); n > 0) {
        static_cast<void>(EditLightColor(n - 1));  // a cancelled dialog changes nothing
    } else if (name == "BreathLightFunc") {
        ctx_.Config.DpiIndicator = control.Checked ? 1 : 0;
        RefreshColors(&skin, buttons, ctx_.Store, ctx_.Config.DpiIndicator, ctx_.Texts.CurrentTable());
    } else if (name == "BreathLightColor") {
        static_cast<void>(EditLightColor(-1));
    } else if (name == "Standard Mode" || name == "Breath Mode") {
        profile.BreathMode = name == "Breath Mode" ? 1 : 0;
    } else if (name == "Light") {
        profile.LightLevel = static_cast<std::uint8_t>(control.SliderValue);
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

bool MainWindow::EditLightColor(int index) {
    ProfileStore& store = ctx_.Store;
    TProfile& current = store.Current();
    std::uint8_t* target = nullptr;
    if (ctx_.Config.DpiIndicator > 0) {
        // The active stage as the swatch shows it: one above 5 (a damaged file) is stage 5.
        const int stage = index >= 0 && index < kDpiStageCount ? index : ClampToDeviceRanges(current).DpiStage;
        target = current.DpiStages[stage].Color;
    } else {
        const int p = index >= 0 && index < kProfileCount ? index : store.CurrentProfileIndex;
        target = store.Profiles[static_cast<std::size_t>(p)].LightColor;
    }
    const std::optional<TColor> chosen = ctx_.Colors.ChooseColor(SwatchColorOfLevels(target));
    if (!chosen) return false;
    LevelsOfSwatchColor(*chosen, target);
    RefreshColors(PageSkin(kDpiPage), PageSkin(kButtonPage), store, ctx_.Config.DpiIndicator,
                  ctx_.Texts.CurrentTable());
    ResetAllMouseStates();
    return true;
}

}  // namespace quelvard
