// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of a profile per application (the tray's switch and tooltip), in the three
// languages of the text tables and chosen by the same language. Kept apart from the
// 140-entry tables, whose numbering is fixed.

#include <string>
#include <string_view>

#include "ui/i18n/text_tables.h"

namespace quelvard {

struct SwitchingTexts {
    std::u16string_view TrayItem;  // the tray menu's check item
    std::u16string_view Profile;   // "{n}" stands for the profile number 1..5
    std::u16string_view ForApp;    // "{profile}" and "{app}": the profile a rule chose
};

const SwitchingTexts& SwitchingTextsOf(TextLanguage language);

// The tray icon's tooltip: the product's name and, when known, the profile the mouse holds
// (index 0..4; below 0: not known) and the application whose rule chose it (empty: none).
// An application id is shown without control characters or markup and cut to a length
// that fits a tooltip.
std::u16string SwitchingTooltip(TextLanguage language, int heldProfile, std::string_view app);

}  // namespace quelvard
