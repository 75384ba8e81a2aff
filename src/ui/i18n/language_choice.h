// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the texts: the language number of config.ini ("Language" of section
// "Setting": 0 English, 1 Simplified Chinese, 2 Traditional Chinese, -1 none chosen) and the
// table it selects. Any number other than 0, 1, 2 lets the user's default language decide.

#include "platform/system_locale.h"
#include "ui/i18n/text_tables.h"

namespace quelvard {

// Windows language identifiers that select a Chinese table.
inline constexpr int kLangIdChineseTaiwan = 0x0404;
inline constexpr int kLangIdChineseHongKong = 0x0C04;
inline constexpr int kLangIdChinesePrc = 0x0804;
inline constexpr int kLangIdEnglishUs = 0x0409;

// The table for a language number; systemLangId decides when the number is not 0, 1 or 2:
// 0x0404 and 0x0C04 select Traditional Chinese, 0x0804 Simplified Chinese, any other
// English.
TextLanguage ChooseTextLanguage(int languageNumber, int systemLangId);

// The same, asking the locale only when the number leaves the choice to it.
TextLanguage ChooseTextLanguage(int languageNumber, const SystemLocale& locale);

}  // namespace quelvard
