// SPDX-License-Identifier: GPL-3.0-or-later
// The Button page's events: the function menu under a button, the left-click rule, the
// macro manager and the light colour.

#include <cstring>

#include "ui/main_window/assignment_dialog_modes.h"
#include "ui/main_window/main_window.h"

namespace quelvard {

void MainWindow::ButtonPageEvent(TSkin& skin, TSkinButton& control) {
    // "Btn1" ... "Btn13": button slot 0 ... 12.
    if (const int slot = NumberOf(control.Name, "Btn", 1, kButtonCount) - 1; slot >= 0) {
        // A button's menu opens only while another button holds the left click: the only
        // one with it keeps it, and a profile with none (from a file) is taken as it is
        // until it is reset or another file is loaded.
        if (AnotherSlotHoldsLeftClick(ctx_.Store.Current(), slot))
            OpenFunctionMenu(skin, control, slot);
        else
            ShowLeftClickWarning();
        ResetAllMouseStates();
    } else if (control.Name == "Macro Edit") {
        OpenMacroManager();
        ResetAllMouseStates();
    } else if (control.Name == "BreathLightColor") {
        EditLightColor(-1);
    }
}

void MainWindow::OpenFunctionMenu(TSkin& skin, TSkinButton& control, int slot) {
    if (const std::optional<MenuItem> chosen = ctx_.Menus.ShowFunctionMenu(skin, control, slot))
        ChooseButtonFunction(*chosen, slot);
}

void MainWindow::ChooseButtonFunction(MenuItem item, int slot) {
    if (!CanAssignFunction(ctx_.Store.Current(), slot, CatalogueRecord(item))) {
        ShowLeftClickWarning();
        return;
    }
    if (!AssignmentDialogOf(item)) {
        if (AssignButtonFunction(item, slot)) RefreshButtonCaptions(slot + 1);
        return;
    }
    // The dialog opens once the click is over: no menu, skin event or page handler of the
    // main window is left on the stack under it. If the profiles were reloaded (a receiver
    // arrived) or the window closed before then, the choice is void.
    const long loads = ctx_.Store.LoadCount();
    PostAfterEvent([this, item, slot, loads] {
        if (ctx_.Store.LoadCount() != loads || !ctx_.Shell.IsVisible()) return;
        if (AssignButtonFunction(item, slot)) RefreshButtonCaptions(slot + 1);
    });
}

void MainWindow::ShowLeftClickWarning() {
    // An empty title: the message box shows its "Warning!" title.
    ctx_.Messages.ShowMessageBox(kNoticeSkin, ctx_.Texts.LocalText(kLeftClickWarningText), u"", u"");
}

void MainWindow::OpenMacroManager() {
    // The macro manager works on a scratch slot holding the macro function; no button
    // changes, whatever the user does there.
    TButtonSlot scratch;
    std::memset(&scratch, 0, sizeof scratch);
    std::memcpy(&scratch.Function, &CatalogueRecords().front(), sizeof scratch.Function);
    PostAfterEvent([this, scratch]() mutable {
        if (ctx_.Shell.IsVisible()) ShowAssignmentDialog(kMacroManagerDialog.SkinFile, kMacroManagerDialog.Mode, scratch);
    });
}

}  // namespace quelvard
