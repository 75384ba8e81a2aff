// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Button page: the function menu under each of the thirteen buttons with the left-click
// rule and the assignment dialog, the macro manager, the light colour, and the buttons'
// captions shown from the current profile.

#include <functional>
#include <string>

#include "profiles/button_catalogue.h"
#include "profiles/profile_store.h"
#include "skin/skin.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/assignment_dialogs.h"
#include "ui/main_window/control_menus.h"
#include "ui/main_window/light_color_editor.h"
#include "ui/main_window/after_click.h"
#include "ui/main_window/main_window_skins.h"

namespace quelvard {

class ButtonPage {
public:
    // Every reference must outlive the page.
    struct Context {
        ProfileStore& Store;
        const Localisation& Texts;
        MessageBoxes& Messages;
        ControlMenus& Menus;
        // The assignment dialog (none: no dialog opens and nothing is assigned through one).
        AssignmentDialogs* Dialogs;
        // The menus, the warning and the dialogs open after the click that asked for them.
        const AfterClick& Later;
        LightColorEditor& LightColors;
        const MainWindowSkins& Skins;
        // After a menu or a dialog: nothing on the window stays highlighted.
        std::function<void()> ResetMouseStates;
    };

    explicit ButtonPage(Context context) : ctx_(std::move(context)) {}

    // The page's own control events (after the common commands declined).
    void ControlEvent(TSkin& skin, TSkinButton& control);
    // The captions of button j (1..13), or of all thirteen when j < 1.
    void RefreshCaptions(int j);

private:
    // The function menu of button slot 0..12 and the choice made in it.
    void OpenFunctionMenu(const std::string& control, int slot);
    void ChooseFunction(MenuItem item, int slot);
    // opener: the control whose click asked for it (empty: none).
    void ShowLeftClickWarning(const std::string& opener = {});
    void OpenMacroManager(const std::string& opener);

    Context ctx_;
};

}  // namespace quelvard
