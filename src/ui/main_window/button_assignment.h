// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Giving a button the function of a function-menu item, directly or through the
// assignment dialog.

#include <string_view>

#include "profiles/button_catalogue.h"
#include "profiles/profile_store.h"
#include "ui/main_window/assignment_dialogs.h"

namespace quelvard {

// Gives button slot 0..12 of the current profile the function of a menu item: the dialog
// items (AssignmentDialogOf) let the assignment dialog edit a working copy of the slot,
// kept only when confirmed and when the profiles were not reloaded while it was open;
// every other item copies its catalogue record at once. True when the slot was changed.
// The left-click rule is the caller's. Without dialogs no dialog item is assigned.
bool AssignButtonFunction(ProfileStore& store, AssignmentDialogs* dialogs, MenuItem item, int slot);

// The assignment dialog of mode 0..4 (AssignmentDialogOf) on its skin file, editing slot;
// true when the user confirmed it, slot then holding the edited record. False without
// dialogs.
bool ShowAssignmentDialog(AssignmentDialogs* dialogs, std::string_view skinFile, int mode, TButtonSlot& slot);

}  // namespace quelvard
