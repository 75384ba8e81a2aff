// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of a profile per application (the tray's switch and tooltip, the rules window),
// in the three languages of the text tables and chosen by the same language. Kept apart
// from the 140-entry tables, whose numbering is fixed.

#include <string>
#include <string_view>

#include "ui/i18n/text_tables.h"

namespace quelvard {

struct SwitchingTexts {
    std::u16string_view TrayItem;  // the tray menu's check item
    std::u16string_view Profile;   // "{n}" stands for the profile number 1..5
    std::u16string_view ForApp;    // "{profile}" and "{app}": the profile a rule chose
    // The rules window and the tray menu's item that opens it.
    std::u16string_view RulesItem;
    std::u16string_view RulesCaption;
    std::u16string_view RecentCaption;
    std::u16string_view RecentWithRule;  // "{app}" and "{profile}": a recent one that has a rule
    std::u16string_view ProfileCaption;
    std::u16string_view Add;
    std::u16string_view Remove;
    std::u16string_view SwitchingCheck;
    std::u16string_view RouteInUse;  // "{route}" and "{status}"
    std::u16string_view RouteNone;   // "{status}": why there is none or why it stopped
    std::u16string_view Problems;    // before the rules file's first problem
    std::u16string_view MoreProblems;  // "{n}": how many more
    std::u16string_view Close;
    std::u16string_view NotChanged;  // a change the rules file did not take
};

const SwitchingTexts& SwitchingTextsOf(TextLanguage language);

// The tray icon's tooltip: the product's name and, when known, the profile the mouse holds
// (index 0..4; below 0: not known) and the application whose rule chose it (empty: none).
// An application id is shown without control characters or markup and cut to a length
// that fits a tooltip.
std::u16string SwitchingTooltip(TextLanguage language, int heldProfile, std::string_view app);

// "{key}" in text replaced by value (its first occurrence).
std::u16string SwitchingText(std::u16string_view text, std::u16string_view key, std::u16string_view value);

// "Profile 3" in the language (index 0..4).
std::u16string SwitchingProfileName(TextLanguage language, int profileIndex);

}  // namespace quelvard
