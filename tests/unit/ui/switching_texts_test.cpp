// SPDX-License-Identifier: GPL-3.0-or-later
// The tray tooltip of a profile per application: the profile the mouse holds and the
// application that chose it, in the three languages, with an outside id made harmless.
#include "ui/i18n/switching_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utf_text.h"

namespace quelvard {
namespace {

TEST(SwitchingTexts, TheTooltipNamesTheHeldProfileAndTheApplicationWhoseRuleChoseIt) {
    struct Row {
        const char* Name;
        TextLanguage Language;
        int Held;
        std::string App;
        std::string Tooltip;
    };
    // 65 characters, five over the limit the cut row expects: the output keeps 60 of them and
    // appends an ellipsis.
    const std::string sixtyFive(65, 'x');
    // Held is zero-based and shown as Held + 1, so 4 prints "Profile 5". At -1 only the product
    // name is shown, and an empty App drops the "for" part. In the markup row, '<', '>', '&', the
    // newline and the escape byte are removed, leaving "bab/b[1m".
    const Row rows[] = {
        {"not known", TextLanguage::English, -1, "game", "QUELVARD Wireless Gaming Mouse"},
        {"the user's own", TextLanguage::English, 1, "", "QUELVARD Wireless Gaming Mouse\nProfile 2"},
        {"a rule's", TextLanguage::English, 4, "steam_app_570",
         "QUELVARD Wireless Gaming Mouse\nProfile 5 for steam_app_570"},
        {"simplified", TextLanguage::SimplifiedChinese, 0, "firefox",
         "QUELVARD Wireless Gaming Mouse\n配置文件 1（firefox）"},
        {"traditional", TextLanguage::TraditionalChinese, 2, "",
         "QUELVARD Wireless Gaming Mouse\n設定檔 3"},
        {"markup and control characters left out", TextLanguage::English, 0, "<b>a&b</b>\n\x1b[1m",
         "QUELVARD Wireless Gaming Mouse\nProfile 1 for bab/b[1m"},
        {"a long id cut", TextLanguage::English, 0, sixtyFive,
         "QUELVARD Wireless Gaming Mouse\nProfile 1 for " + std::string(60, 'x') + "…"},
        {"an id of only control characters is no id", TextLanguage::English, 0, "\t\r",
         "QUELVARD Wireless Gaming Mouse\nProfile 1"},
        {"characters outside the BMP count once and are never split", TextLanguage::English, 0,
         std::string(59, 'y') + "😀😀", "QUELVARD Wireless Gaming Mouse\nProfile 1 for " + std::string(59, 'y') + "😀…"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        // SwitchingTooltip returns UTF-16; converting to UTF-8 lets the rows be written as plain
        // literals, and an emoji split in half would not convert back to the expected text.
        EXPECT_EQ(Utf16ToUtf8(SwitchingTooltip(r.Language, r.Held, r.App)), r.Tooltip);
    }
}

}  // namespace
}  // namespace quelvard
