// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_rules/app_id.h"

#include <gtest/gtest.h>

namespace quelvard {
namespace {

TEST(AppId, SameIdWithoutRegardToCase) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Firefox", "firefox", true},
        {"org.Mozilla.FIREFOX", "org.mozilla.firefox", true},
        {"steam_app_570", "STEAM_APP_570", true},
        {"firefox", "firefox-esr", false},
        {"firefox", "firefox ", false},  // a space is part of the id
        {"ÉDITEUR", "éditeur", true},  // Latin-1
        {"ŁÓDŹ", "łódź", true},  // Latin Extended-A
        {"ΣΟΦΊΑ", "σοφία", true},  // Greek with an accent
        {"ΟΔΟΣ", "οδος", true},  // final sigma folds to sigma
        {"ПРИЛОЖЕНИЕ", "приложение", true},  // Cyrillic
        {"ЁЖ", "ёж", true},
        {"ＡＢＣ", "ａｂｃ", true},  // full width
        {"Straße", "STRASSE", false},  // a simple fold keeps one code point per code point
        {"ẞ", "ß", true},
        {"應用程式", "應用程式", true},  // no case: compared exactly
        {"應用程式", "应用程序", false},
        {"\xff\xfe" "ABC", "\xff\xfe" "abc", true},  // bytes that are not UTF-8 stay, the rest folds
        {"\xc3", "\xc3\xa9", false},  // a cut sequence is not the whole one
        {"\xe0\x80\x80", "\xe0\x80\x81", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameAppId(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameAppId(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(AppId, FoldKeepsWhatIsNotAnUpperCaseLetter) {
    EXPECT_EQ(FoldAppId("Org.Gnome.Terminal_2 = #x"), "org.gnome.terminal_2 = #x");
    EXPECT_EQ(FoldAppId("\xc3\x89\xff"), "\xc3\xa9\xff");
    EXPECT_EQ(FoldAppId("x\xed\xa0\x80"), "x\xed\xa0\x80");  // a surrogate is kept as bytes
}

TEST(AppId, ValidUtf8) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"plain", true},
        {"\xc3\xa9", true},
        {"\xe6\x87\x89", true},
        {"\xf0\x9f\x8e\xae", true},  // above the basic plane
        {"\xc3", false},  // cut short
        {"\xc0\xaf", false},  // overlong
        {"\xe0\x80\xaf", false},
        {"\xed\xa0\x80", false},  // a surrogate
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},
        {"\xff", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace quelvard
