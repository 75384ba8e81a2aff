// SPDX-License-Identifier: GPL-3.0-or-later
// Giving a button the function of a function-menu item, directly or through the
// assignment dialog.

#include <cstring>
#include <functional>

#include "ui/main_window/assignment_dialog_modes.h"
#include "ui/main_window/main_window.h"

namespace quelvard {

bool MainWindow::AssignButtonFunction(MenuItem item, int slot) {
    if (slot < 0 || slot >= kButtonCount) return false;
    const std::optional<AssignmentDialogMode> dialog = AssignmentDialogOf(item);
    if (!dialog) {
        AssignCatalogueFunction(ctx_.Store.Current().Buttons[slot], item);
        return true;
    }
    // The dialog runs the loop: a receiver that arrives meanwhile reloads the profiles (and
    // may make another one current). Its result goes to the profile and slot it was opened
    // for, and only when no reload came in between.
    const int profile = ctx_.Store.CurrentProfileIndex;
    const long loads = ctx_.Store.LoadCount();
    // The dialog edits a copy. A slot that already holds this function keeps its settings,
    // so that the dialog shows them; otherwise the copy starts from the catalogue record
    // (its first 37 bytes stay as the slot had them).
    TButtonSlot working = ctx_.Store.Current().Buttons[slot];
    if (working.Function.NameIndex != CatalogueRecord(item).NameIndex) AssignCatalogueFunction(working, item);
    if (!ShowAssignmentDialog(dialog->SkinFile, dialog->Mode, working)) return false;
    if (ctx_.Store.LoadCount() != loads) return false;
    std::memcpy(&ctx_.Store.Profiles[static_cast<std::size_t>(profile)].Buttons[slot], &working, sizeof working);
    return true;
}

bool MainWindow::ShowAssignmentDialog(std::string_view skinFile, int mode, TButtonSlot& slot) {
    return ctx_.Dialogs != nullptr && ctx_.Dialogs->EditSlot(skinFile, mode, slot);
}

void MainWindow::PostAfterEvent(std::function<void()> work) {
    if (ctx_.Post) {
        ctx_.Post(std::move(work));
    } else {
        work();
    }
}

}  // namespace quelvard
