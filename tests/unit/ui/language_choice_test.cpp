// SPDX-License-Identifier: GPL-3.0-or-later
// Which table a language number and the user's default language select.
#include <gtest/gtest.h>

#include "ui/i18n/language_choice.h"

namespace quelvard {
namespace {

struct ChoiceCase {
    int languageNumber;
    int systemLangId;
    TextLanguage expected;
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Fails the test when it is asked although the language number decides.
class FixedLocale : public SystemLocale {
public:
    FixedLocale(int id, bool mayBeAsked) : id_(id), mayBeAsked_(mayBeAsked) {}
    int UserDefaultLangId() const override {
        EXPECT_TRUE(mayBeAsked_) << "the user's language was asked although the number decides";
        return id_;
    }

private:
    int id_;
    bool mayBeAsked_;
};

TEST_P(LanguageChoice, NumberFirstThenTheUsersLanguage) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(ChooseTextLanguage(c.languageNumber, c.systemLangId), c.expected);
    const bool numberDecides = c.languageNumber >= 0 && c.languageNumber <= 2;
    EXPECT_EQ(ChooseTextLanguage(c.languageNumber, FixedLocale(c.systemLangId, !numberDecides)), c.expected);
}

constexpr auto kEn = TextLanguage::English;
constexpr auto kHans = TextLanguage::SimplifiedChinese;
constexpr auto kHant = TextLanguage::TraditionalChinese;

INSTANTIATE_TEST_SUITE_P(
    Rows, LanguageChoice,
    ::testing::Values(
        // A stored number wins over any system language.
        ChoiceCase{0, 0x0804, kEn}, ChoiceCase{0, 0x0404, kEn}, ChoiceCase{1, 0x0409, kHans},
        ChoiceCase{1, 0x0C04, kHans}, ChoiceCase{2, 0x0409, kHant}, ChoiceCase{2, 0x0804, kHant},
        // None stored (-1) or out of range: the user's default language decides.
        ChoiceCase{-1, 0x0404, kHant}, ChoiceCase{-1, 0x0C04, kHant}, ChoiceCase{-1, 0x0804, kHans},
        ChoiceCase{-1, 0x0409, kEn}, ChoiceCase{-1, 0x0407, kEn}, ChoiceCase{-1, 0x1004, kEn},
        ChoiceCase{-1, 0x1404, kEn}, ChoiceCase{-1, 0, kEn}, ChoiceCase{3, 0x0404, kHant},
        ChoiceCase{3, 0x0409, kEn}, ChoiceCase{-2, 0x0804, kHans}, ChoiceCase{99, 0x0C04, kHant},
        // An identifier sharing only its low byte (the primary language) with a Chinese one.
        ChoiceCase{-1, 0x0004, kEn}, ChoiceCase{-1, 0x7C04, kEn}));

}  // namespace
}  // namespace quelvard
