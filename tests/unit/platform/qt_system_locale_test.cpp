// SPDX-License-Identifier: GPL-3.0-or-later
// The user's language from Qt's locale, as the language identifier the text choice expects.
#include <gtest/gtest.h>

#include "platform/qt/qt_system_locale.h"

namespace quelvard {
namespace {

// A locale name as Qt parses it and the numeric language identifier it must map to.
struct LocaleCase {
    const char* name;
    int langId;
};

class QtSystemLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// Streams the locale name so that a failure says which row broke.
TEST_P(QtSystemLocaleTest, MapsTheLocale) {
    EXPECT_EQ(LangIdOfLocale(QLocale(QString::fromLatin1(GetParam().name))), GetParam().langId)
        << GetParam().name;
}

// By these rows, Taiwan maps to one value whether or not the script is given, Hong Kong and Macau
// share another, and China, Singapore and bare "zh" share a third. Every non-Chinese locale,
// including "C", maps to the same value as en_US.
INSTANTIATE_TEST_SUITE_P(Locales, QtSystemLocaleTest,
                         ::testing::Values(LocaleCase{"zh_TW", 0x0404}, LocaleCase{"zh_Hant_TW", 0x0404},
                                           LocaleCase{"zh_HK", 0x0C04}, LocaleCase{"zh_MO", 0x0C04},
                                           LocaleCase{"zh_CN", 0x0804}, LocaleCase{"zh_SG", 0x0804},
                                           LocaleCase{"zh", 0x0804},  // Chinese alone means China's
                                           LocaleCase{"en_US", 0x0409}, LocaleCase{"en_GB", 0x0409},
                                           LocaleCase{"de_DE", 0x0409}, LocaleCase{"ja_JP", 0x0409},
                                           LocaleCase{"C", 0x0409}));

}  // namespace
}  // namespace quelvard
