// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three tables of the texts the application shows: English, Simplified Chinese and
// Traditional Chinese. They are parallel: entry i of every table is the same text in its
// language, and callers address a text by its index, never by searching for it (several
// English entries are the same word and differ in Chinese). Entry 77 of each table is the
// name of its own language.
//
// The tables are data, one file each (text_table_en.cpp, text_table_zh_hans.cpp,
// text_table_zh_hant.cpp); a table with an entry too many or too few does not compile.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace quelvard {

inline constexpr int kLocalTextCount = 140;

// The entry that holds each language's own name.
inline constexpr int kLanguageNameText = 77;

// The tables in the order of the language numbers 0, 1, 2.
enum class TextLanguage { English = 0, SimplifiedChinese = 1, TraditionalChinese = 2 };

using TextTable = std::span<const std::u16string_view, kLocalTextCount>;

extern const std::array<std::u16string_view, kLocalTextCount> kEnglishTexts;
extern const std::array<std::u16string_view, kLocalTextCount> kSimplifiedChineseTexts;
extern const std::array<std::u16string_view, kLocalTextCount> kTraditionalChineseTexts;

TextTable TextTableOf(TextLanguage language);

}  // namespace quelvard
