// SPDX-License-Identifier: GPL-3.0-or-later
// The battery notices' texts in the three languages.
#include "ui/i18n/notification_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/utf_text.h"

namespace quelvard {
namespace {

// Iterated by the completeness test so that each language's table is checked against the others.
const TextLanguage kAll[] = {TextLanguage::English, TextLanguage::SimplifiedChinese,
                             TextLanguage::TraditionalChinese};

TEST(NotificationTexts, LowBatteryBodyNamesTheProductAndTheLevel) {
    struct Row {
        TextLanguage Language;
        int Percent;
        std::string Body;
    };
    // The rows include 0% and 100%, so the body takes the level as given at both ends with no
    // range check, and writes it as a plain decimal.
    const Row rows[] = {
        {TextLanguage::English, 7, "QUELVARD Wireless Gaming Mouse: 7% battery left. Please charge the mouse soon."},
        {TextLanguage::English, 100, "QUELVARD Wireless Gaming Mouse: 100% battery left. Please charge the mouse soon."},
        {TextLanguage::SimplifiedChinese, 0, "QUELVARD Wireless Gaming Mouse 剩余电量 0%，请尽快为鼠标充电。"},
        {TextLanguage::TraditionalChinese, 15, "QUELVARD Wireless Gaming Mouse 剩餘電量 15%，請盡快為滑鼠充電。"},
    };
    for (const Row& r : rows) EXPECT_EQ(Utf16ToUtf8(LowBatteryBody(r.Language, r.Percent)), r.Body);
}

TEST(NotificationTexts, EveryLanguageHasItsOwnCompleteTexts) {
    // Shared across the outer loop, so a text copied unchanged from one language's table into
    // another's makes the insert fail.
    std::set<std::u16string_view> seen;
    for (const TextLanguage language : kAll) {
        SCOPED_TRACE(static_cast<int>(language));
        const NotificationTexts& t = NotificationTextsOf(language);
        for (const std::u16string_view text : {t.LowBatteryTitle, t.LowBatteryBody, t.ChargedTitle, t.ChargedBody,
                                               t.WriteFailedTitle, t.WriteFailedBody}) {
            EXPECT_FALSE(text.empty());
            EXPECT_TRUE(seen.insert(text).second) << Utf16ToUtf8(text);  // no text shared across languages
        }
        EXPECT_NE(t.ChargedBody.find(u"QUELVARD Wireless Gaming Mouse"), std::u16string_view::npos);
        // Equal first and last positions mean the placeholder occurs at most once; this also holds
        // when it is absent, since both are then npos. The next line checks that substitution
        // leaves no placeholder behind.
        EXPECT_EQ(t.LowBatteryBody.find(u"{percent}"), t.LowBatteryBody.rfind(u"{percent}"));
        EXPECT_EQ(Utf16ToUtf8(LowBatteryBody(language, 42)).find("{percent}"), std::string::npos);
    }
    // Spot checks that the Chinese tables hold these exact titles, not merely distinct non-empty
    // ones.
    EXPECT_EQ(Utf16ToUtf8(NotificationTextsOf(TextLanguage::SimplifiedChinese).ChargedTitle), "鼠标电池已充满");
    EXPECT_EQ(Utf16ToUtf8(NotificationTextsOf(TextLanguage::TraditionalChinese).LowBatteryTitle), "滑鼠電量不足");
}

}  // namespace
}  // namespace quelvard
