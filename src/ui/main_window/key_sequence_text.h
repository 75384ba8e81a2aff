// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the Button page describes a button whose function was set up in the assignment
// dialog: a combination key as "Ctrl+Alt+A", a mouse-click repeat as "RB Click", a
// keyboard-key repeat as its key's name, a macro as its name.

#include <string>

#include "profiles/profile_record.h"
#include "ui/i18n/localisation.h"

namespace quelvard {

// The description of slot in dialog mode 0 (combination key), 1 (mouse-click repeat),
// 2 (keyboard-key repeat), 3 or 4 (macro); empty for any other mode.
std::u16string KeySequenceText(const TButtonSlot& slot, int mode, const Localisation& texts);

// The caption of a button on the Button page: the description above for the functions set
// up in the dialog, the function's own name for every other one.
std::u16string ButtonCaption(const TButtonSlot& slot, const Localisation& texts);

}  // namespace quelvard
