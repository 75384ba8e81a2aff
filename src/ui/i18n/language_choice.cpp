// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/i18n/language_choice.h"

namespace quelvard {

namespace {

// The three numbers are cast straight to TextLanguage, so the enum must keep the order English 0,
// Simplified 1, Traditional 2.
bool IsLanguageNumber(int number) {
    return number >= 0 && number <= 2;
}

}  // namespace

TextLanguage ChooseTextLanguage(int languageNumber, int systemLangId) {
    if (IsLanguageNumber(languageNumber)) return static_cast<TextLanguage>(languageNumber);
    switch (systemLangId) {
        case kLangIdChineseTaiwan:
        case kLangIdChineseHongKong:
            return TextLanguage::TraditionalChinese;
        case kLangIdChinesePrc:
            return TextLanguage::SimplifiedChinese;
        default:
            return TextLanguage::English;
    }
}

// The number is checked first so the locale is asked only when needed. The int overload then
// checks the number again, fails, and switches on the identifier.
TextLanguage ChooseTextLanguage(int languageNumber, const SystemLocale& locale) {
    if (IsLanguageNumber(languageNumber)) return static_cast<TextLanguage>(languageNumber);
    return ChooseTextLanguage(languageNumber, locale.UserDefaultLangId());
}

}  // namespace quelvard
