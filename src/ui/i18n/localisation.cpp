// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/i18n/localisation.h"

#include <utility>

#include "core/configuration.h"
#include "ui/i18n/captions.h"
#include "ui/i18n/language_choice.h"

namespace quelvard {

Localisation::Localisation(int languageNumber, const SystemLocale& locale, AppPaths paths)
    : languageNumber_(languageNumber), locale_(locale), paths_(std::move(paths)) {
    SelectLanguageList();
}

std::u16string Localisation::LocalText(int index) const {
    if (index < 0 || index >= kLocalTextCount) return {};
    return std::u16string(CurrentTable()[static_cast<std::size_t>(index)]);
}

void Localisation::SelectLanguageList() {
    current_ = ChooseTextLanguage(languageNumber_, locale_);
}

bool Localisation::SetLanguage(int number, const CaptionTargets& targets, int dpiIndicator) {
    if (number == languageNumber_) return false;
    // The choice is stored first: when config.ini cannot be written the error reaches the
    // caller and the language stays as it was.
    WriteLanguageSetting(paths_, number);
    languageNumber_ = number;
    SelectLanguageList();
    ApplyLanguageCaptions(targets, dpiIndicator);
    return true;
}

void Localisation::ApplyLanguageCaptions(const CaptionTargets& targets, int dpiIndicator) const {
    quelvard::ApplyLanguageCaptions(CurrentTable(), targets, dpiIndicator);
}

}  // namespace quelvard
