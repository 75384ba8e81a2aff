// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names a screen reader says for the skinned windows' controls that show no caption of
// their own (icons, swatches, radio pills whose text is artwork, sliders and spin boxes
// whose caption is their value), in the three languages of the text tables. Kept apart
// from the 140-entry tables, whose numbering is fixed. Numbered controls ("Btn1" ...
// "Btn13", "DPICheck1" ...) are named from one entry with the number put in.

#include <string>
#include <string_view>

#include "ui/i18n/text_tables.h"

namespace quelvard {

// The name of control in language; empty when the table has none.
std::u16string AccessibleNameOf(TextLanguage language, std::string_view control);

// What the key field of the key dialogs does, read after its name.
std::u16string KeyFieldDescription(TextLanguage language);

// A name and what the control shows joined as a screen reader reads them: "Button 2: Right
// Click" (a full-width colon in Chinese). Either part alone when the other is empty.
std::u16string JoinedName(TextLanguage language, std::u16string_view name, std::u16string_view shown);

}  // namespace quelvard
