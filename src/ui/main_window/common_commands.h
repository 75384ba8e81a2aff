// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands every surface shares: the profile tabs, OK, Apply, Cancel, Load, Save, Reset
// and Reset All. The frame and each page offer them every control event first.

#include <functional>

#include "profiles/profile_store.h"
#include "skin/skin.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/after_click.h"
#include "ui/main_window/main_window_shell.h"
#include "ui/main_window/profile_file_dialogs.h"

namespace quelvard {

class CommonCommands {
public:
    // Every reference must outlive the commands.
    struct Context {
        ProfileStore& Store;
        const Localisation& Texts;
        MainWindowShell& Shell;
        MessageBoxes& Messages;
        ProfileFileDialogs& FileDialogs;
        // The questions, file dialogs and notices open after the click that asked for them.
        const AfterClick& Later;
        // The device link: write the current profile into the mouse (saving the settings
        // when true; the result is whether every command was acknowledged).
        std::function<bool(bool saveSettings)> SyncProfileToDevice;
        // The window's own: a profile tab's choice (0..4), every page shown again from the
        // profiles, and the mouse states reset after a modal window.
        std::function<void(int profile)> SelectProfile;
        std::function<void()> RefreshPages;
        std::function<void()> ResetMouseStates;
    };

    explicit CommonCommands(Context context) : ctx_(std::move(context)) {}

    // True when the control's event was a common command and is taken; Apply is applied and
    // still offered to the surface's own handler.
    bool Handle(const TSkinButton& control);

private:
    // Each opens its box or file dialog after the click on opener.
    void ResetWithConfirmation(bool all, const std::string& opener);
    // The file dialog and what follows its answer.
    void ImportChosenFile();
    void ExportToChosenFile();

    Context ctx_;
};

}  // namespace quelvard
