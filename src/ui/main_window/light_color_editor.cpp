// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/light_color_editor.h"

#include <cstdint>
#include <optional>

#include "profiles/profile_ranges.h"
#include "ui/main_window/dpi_page_refresh.h"

namespace quelvard {

void LightColorEditor::Edit(int index, const std::string& opener) {
    // The index is captured by value. The dialog runs only after the opener's event returns.
    ctx_.Later.Then([this, index] { ChooseAndStore(index); }, opener);
}

void LightColorEditor::ChooseAndStore(int index) {
    ProfileStore& store = ctx_.Store;
    TProfile& current = store.Current();
    std::uint8_t* target = nullptr;
    // With the indicator on, the stage's colour is edited. An index outside 0..kDpiStageCount-1
    // falls back to the active stage as clamped to the device's ranges.
    if (ctx_.Config.DpiIndicator > 0) {
        // The active stage as the swatch shows it: one above 5 (a damaged file) is stage 5.
        const int stage = index >= 0 && index < kDpiStageCount ? index : ClampToDeviceRanges(current).DpiStage;
        target = current.DpiStages[stage].Color;
    } else {
        const int p = index >= 0 && index < kProfileCount ? index : store.CurrentProfileIndex;
        target = store.Profiles[static_cast<std::size_t>(p)].LightColor;
    }
    // target points into the store itself, so the dialog starts from the stored levels and a
    // choice is written in place.
    const std::optional<TColor> chosen = ctx_.Colors.ChooseColor(SwatchColorOfLevels(target));
    // The highlight is cleared whether the user chose or cancelled.
    ctx_.ResetMouseStates();
    if (!chosen) return;
    LevelsOfSwatchColor(*chosen, target);
    // Both pages are redrawn because the light swatch appears on each.
    RefreshColors(ctx_.Skins.Page(kDpiPage), ctx_.Skins.Page(kButtonPage), store, ctx_.Config.DpiIndicator,
                  ctx_.Texts.CurrentTable());
}

}  // namespace quelvard
