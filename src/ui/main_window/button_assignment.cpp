// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/button_assignment.h"

#include <cstring>
#include <optional>

#include "ui/main_window/assignment_dialog_modes.h"

namespace quelvard {

bool AssignButtonFunction(ProfileStore& store, AssignmentDialogs* dialogs, MenuItem item, int slot) {
    if (slot < 0 || slot >= kButtonCount) return false;
    const std::optional<AssignmentDialogMode> dialog = AssignmentDialogOf(item);
    if (!dialog) {
        AssignCatalogueFunction(store.Current().Buttons[slot], item);
        return true;
    }
    // The dialog runs the loop: a receiver that arrives meanwhile reloads the profiles (and
    // may make another one current). Its result goes to the profile and slot it was opened
    // for, and only when no reload came in between.
    const int profile = store.CurrentProfileIndex;
    const long loads = store.LoadCount();
    // The dialog edits a copy. A slot that already holds this function keeps its settings,
    // so that the dialog shows them; otherwise the copy starts from the catalogue record
    // (its first 37 bytes stay as the slot had them).
    TButtonSlot working = store.Current().Buttons[slot];
    if (working.Function.NameIndex != CatalogueRecord(item).NameIndex) AssignCatalogueFunction(working, item);
    if (!ShowAssignmentDialog(dialogs, dialog->SkinFile, dialog->Mode, working)) return false;
    if (store.LoadCount() != loads) return false;
    std::memcpy(&store.Profiles[static_cast<std::size_t>(profile)].Buttons[slot], &working, sizeof working);
    return true;
}

bool ShowAssignmentDialog(AssignmentDialogs* dialogs, std::string_view skinFile, int mode, TButtonSlot& slot) {
    return dialogs != nullptr && dialogs->EditSlot(skinFile, mode, slot);
}

}  // namespace quelvard
