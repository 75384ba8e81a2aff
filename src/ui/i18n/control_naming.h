// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gives a skinned surface the spoken names of its controls (TSkin::OnDescribe) in the
// current language: a control without a caption is named from the table of
// accessible_names.h; a control that has both a table name and a caption is read as both
// ("Button 2: Right Click", "Language: English"); a slider's, spin box's or bar's caption
// is its value, so those are named from the table alone. The language is read at each
// call, so the names follow a language change at once.

#include "skin/skin.h"
#include "ui/i18n/localisation.h"

namespace quelvard {

// texts must outlive skin.
void NameControlsFor(TSkin& skin, const Localisation& texts);

}  // namespace quelvard
