// SPDX-License-Identifier: GPL-3.0-or-later
// The contents of the three text tables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/utf_text.h"
#include "ui/i18n/text_tables.h"

namespace quelvard {
namespace {

// Only the two Chinese tables are held to the Latin-word and script checks below.
const TextLanguage kChinese[] = {TextLanguage::SimplifiedChinese, TextLanguage::TraditionalChinese};
const TextLanguage kAll[] = {TextLanguage::English, TextLanguage::SimplifiedChinese,
                             TextLanguage::TraditionalChinese};

// The index is cast and used without a bounds check, so callers must pass a value below
// kLocalTextCount.
std::string Text(TextLanguage language, int index) {
    return Utf16ToUtf8(TextTableOf(language)[static_cast<std::size_t>(index)]);
}

// Walks every entry of each table up to kLocalTextCount, so each table must have at least that
// many entries.
TEST(TextTables, NoEntryIsEmpty) {
    for (const TextLanguage language : kAll)
        for (int i = 0; i < kLocalTextCount; ++i)
            EXPECT_FALSE(TextTableOf(language)[static_cast<std::size_t>(i)].empty())
                << "table " << static_cast<int>(language) << " entry " << i;
}

TEST(TextTables, EachLanguageNamesItselfAtEntry77) {
    EXPECT_EQ(Text(TextLanguage::English, kLanguageNameText), "English");
    EXPECT_EQ(Text(TextLanguage::SimplifiedChinese, kLanguageNameText), "中文(简体)");
    EXPECT_EQ(Text(TextLanguage::TraditionalChinese, kLanguageNameText), "中文(繁體)");
}

// Entries whose exact form matters: blanks and quotes of the English table, and the Chinese
// texts given with the tables.
TEST(TextTables, EntriesWithAGivenForm) {
    struct Row {
        TextLanguage language;
        int index;
        std::string text;
    };
    // The leading blank of English entry 3 and the trailing blanks of entry 117 are part of the
    // expected form. English 13 and 136 are both "Click", while the Simplified table tells them
    // apart as 左键 and 点击.
    const std::vector<Row> rows = {
        {TextLanguage::English, 3, " Click"},
        {TextLanguage::English, 13, "Click"},
        {TextLanguage::English, 25, "Play / Pause"},
        {TextLanguage::English, 65, "The number of times (0~255,0 said button release end)"},
        {TextLanguage::English, 99, "At least one key must be \"click.\""},
        {TextLanguage::English, 117, "VERSION: "},
        {TextLanguage::English, 136, "Click"},
        {TextLanguage::English, 139, "Number of times (range 0 to 20, 0 represents a simple keypress)"},
        {TextLanguage::SimplifiedChinese, 0, "左键"},
        {TextLanguage::SimplifiedChinese, 7, "宏"},
        {TextLanguage::SimplifiedChinese, 13, "左键"},
        {TextLanguage::SimplifiedChinese, 61, "警告！"},
        {TextLanguage::SimplifiedChinese, 85, "确定"},
        {TextLanguage::SimplifiedChinese, 99, "必须至少一个按键是\"单击\"."},
        {TextLanguage::SimplifiedChinese, 117, "版本: "},
        {TextLanguage::SimplifiedChinese, 136, "点击"},
        {TextLanguage::TraditionalChinese, 0, "左鍵"},
        {TextLanguage::TraditionalChinese, 7, "巨集"},
        {TextLanguage::TraditionalChinese, 61, "警告!"},
        {TextLanguage::TraditionalChinese, 85, "確定"},
        {TextLanguage::TraditionalChinese, 99, "必須至少一個按鍵是\"單擊\"."},
        {TextLanguage::TraditionalChinese, 117, "版本: "},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Text(row.language, row.index), row.text)
            << "table " << static_cast<int>(row.language) << " entry " << row.index;
}

// Latin letters in a Chinese table are allowed only as the product names, key-cap labels and
// units that stay untranslated.
TEST(TextTables, ChineseTablesLeaveNoEnglishWords) {
    // The match is exact and case-sensitive, so a lowercase "dpi" or a word such as "Shift" is
    // reported.
    const std::set<std::string> allowed = {"DPI", "Hz", "ms", "Windows", "WIN", "CTRL", "ALT", "SHIFT"};
    for (const TextLanguage language : kChinese) {
        for (int i = 0; i < kLocalTextCount; ++i) {
            const std::u16string_view text = TextTableOf(language)[static_cast<std::size_t>(i)];
            std::string word;
            // The loop runs one step past the end and reads a blank there, so a word ending the
            // text is still flushed and checked; for example, "WIN" closing an entry is checked at
            // that extra step.
            for (std::size_t k = 0; k <= text.size(); ++k) {
                const char16_t c = k < text.size() ? text[k] : u' ';
                if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
                    // Only ASCII letters reach this line, so narrowing to char keeps them intact.
                    word += static_cast<char>(c);
                    continue;
                }
                if (!word.empty()) {
                    EXPECT_TRUE(allowed.count(word))
                        << "table " << static_cast<int>(language) << " entry " << i << ": \"" << word << "\"";
                }
                word.clear();
            }
        }
    }
}

// True when any single one of the given characters occurs in text.
bool Contains(std::u16string_view text, std::u16string_view characters) {
    return text.find_first_of(characters) != std::u16string_view::npos;
}

// The Traditional table is written in Taiwan's usage, not converted character by character,
// and neither table borrows the other's character forms.
TEST(TextTables, EachChineseTableKeepsItsOwnScriptAndUsage) {
    // Pairs that occur in these texts: simplified form first, traditional second.
    const std::u16string_view simplifiedOnly = u"键设录复删击选单双应为与启滚动颜灯载储个这开关体标档认发报";
    // The two strings are used as sets of characters, not as pairs: Contains tests each against
    // any character of the other script's string.
    const std::u16string_view traditionalOnly = u"鍵設錄複刪擊選單雙應為與啟滾動顏燈載儲個這開關體標檔認發報";
    // Terms of mainland usage that Taiwan says otherwise (設定, 滑鼠, 檔案, 巨集, 預設, 儲存, 列印).
    const std::u16string_view mainlandTerms[] = {u"设置", u"設置", u"鼠标", u"鼠標", u"文件", u"宏",
                                                 u"默认", u"默認", u"保存", u"打印", u"粘贴", u"粘貼"};
    // Reads the two arrays directly instead of going through TextTableOf, pairing the same entry
    // index in both.
    for (int i = 0; i < kLocalTextCount; ++i) {
        const std::u16string_view hans = kSimplifiedChineseTexts[static_cast<std::size_t>(i)];
        const std::u16string_view hant = kTraditionalChineseTexts[static_cast<std::size_t>(i)];
        EXPECT_FALSE(Contains(hans, traditionalOnly))
            << "simplified entry " << i << ": " << Utf16ToUtf8(hans);
        EXPECT_FALSE(Contains(hant, simplifiedOnly))
            << "traditional entry " << i << ": " << Utf16ToUtf8(hant);
        // A plain substring search, so a one-character term such as 宏 rejects any Traditional
        // entry that contains it anywhere.
        for (const std::u16string_view term : mainlandTerms)
            EXPECT_EQ(hant.find(term), std::u16string_view::npos)
                << "traditional entry " << i << ": " << Utf16ToUtf8(hant) << " uses " << Utf16ToUtf8(term);
    }
}

}  // namespace
}  // namespace quelvard
