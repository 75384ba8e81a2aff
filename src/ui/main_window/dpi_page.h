// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The DPI page: stages, DPI values, colours, brightness and breathing, edited and shown from
// the current profile. Every edit changes the profiles in memory only; Apply and OK send
// them.

#include "core/configuration.h"
#include "profiles/profile_store.h"
#include "skin/skin.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/light_color_editor.h"
#include "ui/main_window/main_window_skins.h"

namespace quelvard {

class DpiPage {
public:
    // Every reference must outlive the page.
    struct Context {
        ProfileStore& Store;
        // The page edits its DpiIndicator; the device link writes it into config.ini when
        // it sends a profile, so both must hold the same Configuration.
        Configuration& Config;
        const Localisation& Texts;
        LightColorEditor& LightColors;
        // The DPI page, and the Button page for its light colour swatch.
        const MainWindowSkins& Skins;
    };

    explicit DpiPage(Context context) : ctx_(context) {}

    // The page's own control events (after the common commands declined).
    void ControlEvent(TSkin& skin, TSkinButton& control);
    // The stage spins, radios and boxes, the colours, the light mode, brightness and speed.
    void Refresh();

private:
    Context ctx_;
};

}  // namespace quelvard
