// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the desktop notices about the mouse (its battery, a write it did not take), in the three languages of the
// text tables and chosen by the same language. Kept apart from the 140-entry tables, whose
// numbering is fixed.

#include <string>
#include <string_view>

#include "ui/i18n/text_tables.h"

namespace quelvard {

struct NotificationTexts {
    std::u16string_view LowBatteryTitle;
    std::u16string_view LowBatteryBody;  // "{percent}" stands for the battery level in percent
    std::u16string_view ChargedTitle;
    std::u16string_view ChargedBody;
    // A write that the mouse did not take: the warning box's message and second line, the
    // desktop notice's title and body.
    std::u16string_view WriteFailedTitle;
    std::u16string_view WriteFailedBody;
};

const NotificationTexts& NotificationTextsOf(TextLanguage language);

// The low-battery body of language with the level put in.
std::u16string LowBatteryBody(TextLanguage language, int percent);

}  // namespace quelvard
