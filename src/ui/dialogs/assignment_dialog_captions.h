// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The assignment dialog's captions: the mode's title, the labels and the buttons, each in
// its alignment, size and colour, in the user's language.

#include <string_view>

#include "skin/skin.h"
#include "ui/dialogs/assignment_mode.h"
#include "ui/i18n/localisation.h"

namespace quelvard {

// Sets the captions of the dialog's skin for mode; the record control shows recordText.
void ShowAssignmentCaptions(TSkin& skin, const Localisation& texts, AssignmentMode mode,
                            std::u16string_view recordText);

}  // namespace quelvard
