// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour dialog that the light and stage colours are edited with: from the DPI page's
// stage swatches and from the light colour swatch on the Button page and on the DPI page.
// The edit changes the profiles in memory only; Apply and OK send them.

#include <functional>
#include <string>

#include "core/configuration.h"
#include "profiles/profile_store.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/after_click.h"
#include "ui/main_window/color_chooser.h"
#include "ui/main_window/main_window_skins.h"

namespace quelvard {

class LightColorEditor {
public:
    // Every reference must outlive the editor.
    struct Context {
        ProfileStore& Store;
        // Its DpiIndicator: on, the colours are the stages'; off, the profiles' light colours.
        const Configuration& Config;
        const Localisation& Texts;
        ColorChooser& Colors;
        const MainWindowSkins& Skins;
        // The colour dialog opens after the click that asked for it.
        const AfterClick& Later;
        // After the dialog: nothing on the window stays highlighted.
        std::function<void()> ResetMouseStates;
    };

    explicit LightColorEditor(Context context) : ctx_(std::move(context)) {}

    // The colour dialog, after the current event, for stage (indicator on) or profile (off)
    // `index`, or for the active stage / current profile when index is out of range; a
    // chosen colour is stored and the swatches show it.
    void Edit(int index, const std::string& opener = {});

private:
    void ChooseAndStore(int index);

    Context ctx_;
};

}  // namespace quelvard
