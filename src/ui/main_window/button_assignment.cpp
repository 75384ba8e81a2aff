// Giving a button the function of a function-menu item, directly or through the
// assignment dialog.

#include <cstring>

#include "ui/main_window/assignment_dialog_modes.h"
#include "ui/main_window/main_window.h"

namespace quelvard {

bool MainWindow::AssignButtonFunction(MenuItem item, int slot) {
    if (slot < 0 || slot >= kButtonCount) return false;
    TButtonSlot& stored = ctx_.Store.Current().Buttons[slot];
    const std::optional<AssignmentDialogMode> dialog = AssignmentDialogOf(item);
    if (!dialog) {
        AssignCatalogueFunction(stored, item);
        return true;
    }
    // The dialog edits a copy. A slot that already holds this function keeps its settings,
    // so that the dialog shows them; otherwise the copy starts from the catalogue record
    // (its first 37 bytes stay as the slot had them).
    TButtonSlot working = stored;
    if (working.Function.NameIndex != CatalogueRecord(item).NameIndex) AssignCatalogueFunction(working, item);
    if (!ShowAssignmentDialog(dialog->SkinFile, dialog->Mode, working)) return false;
    std::memcpy(&stored, &working, sizeof stored);
    return true;
}

// The assignment dialog window is not part of the application yet: no dialog opens, the
// slot stays as it is, and the result is "not confirmed", so no assignment through a
// dialog takes place.
bool MainWindow::ShowAssignmentDialog(std::string_view /*skinFile*/, int /*mode*/, TButtonSlot& /*slot*/) {
    return false;
}

}  // namespace quelvard
