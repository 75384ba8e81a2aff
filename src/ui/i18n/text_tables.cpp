// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/i18n/text_tables.h"

namespace quelvard {

// Each span views the whole 140-entry array. Any value other than the two Chinese languages,
// out-of-range ones included, gets the English table.
TextTable TextTableOf(TextLanguage language) {
    switch (language) {
        case TextLanguage::SimplifiedChinese:
            return TextTable(kSimplifiedChineseTexts);
        case TextLanguage::TraditionalChinese:
            return TextTable(kTraditionalChineseTexts);
        case TextLanguage::English:
            break;
    }
    return TextTable(kEnglishTexts);
}

}  // namespace quelvard
