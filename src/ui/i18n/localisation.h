// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the application's texts at run time: the language number, the current
// table and the texts callers ask for by index. The current table is chosen when the object
// is made (from the number read from config.ini, or from the user's default language when
// the number is not 0, 1 or 2) and changes only through SetLanguage, the language menu's
// action.

#include <string>

#include "core/app_paths.h"
#include "platform/system_locale.h"
#include "ui/i18n/caption_targets.h"
#include "ui/i18n/text_tables.h"

namespace quelvard {

class Localisation {
public:
    // languageNumber is "Language" as read from config.ini (-1 when none was stored); paths
    // name the config.ini that SetLanguage writes. locale must outlive this object.
    Localisation(int languageNumber, const SystemLocale& locale, AppPaths paths);

    int LanguageNumber() const { return languageNumber_; }
    TextLanguage CurrentLanguage() const { return current_; }
    TextTable CurrentTable() const { return TextTableOf(current_); }

    // Entry index of the current table; empty when index is outside 0 ... 139.
    std::u16string LocalText(int index) const;

    // Makes the current table follow the language number (asking the locale when the
    // number is not 0, 1 or 2). The number itself does not change.
    void SelectLanguageList();

    // The language menu's action. When number is the language number already, nothing
    // happens and the result is false. Otherwise the number is stored, the table follows
    // it, every caption of targets is set again (ApplyLanguageCaptions with dpiIndicator, the
    // "DPI Indicator" setting) and "Language" = number is written into config.ini; the
    // result is true. The write comes first: a failed write throws FileWriteError naming
    // the file, and number, texts and captions stay as they were.
    bool SetLanguage(int number, const CaptionTargets& targets, int dpiIndicator);

    // ApplyLanguageCaptions (captions.h) from the current table.
    void ApplyLanguageCaptions(const CaptionTargets& targets, int dpiIndicator) const;

private:
    int languageNumber_;
    const SystemLocale& locale_;
    AppPaths paths_;
    TextLanguage current_ = TextLanguage::English;
};

}  // namespace quelvard
