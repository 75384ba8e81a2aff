// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own dialogs (the file and colour choosers, their buttons) in the language of the
// application's texts: Qt's catalogue for that language (Debian's qt6-translations-l10n)
// installed on the application, the one before it removed. English needs none. A Chinese
// catalogue that cannot be loaded leaves those dialogs in English, which is said once on
// the error stream.

#include <QString>
#include <QTranslator>

#include <memory>
#include <ostream>
#include <string>

#include "ui/i18n/text_tables.h"

namespace quelvard {

// The base name of Qt's catalogue for language ("qtbase_zh_CN"); empty for English.
std::string QtCatalogueOf(TextLanguage language);

class QtDialogTranslation {
public:
    // folder: where Qt's catalogues are (by default Qt's own translations folder).
    explicit QtDialogTranslation(std::ostream& errors, QString folder = DefaultFolder());
    ~QtDialogTranslation();
    QtDialogTranslation(const QtDialogTranslation&) = delete;
    QtDialogTranslation& operator=(const QtDialogTranslation&) = delete;

    // Qt's dialogs follow language from now on. False when its catalogue could not be
    // loaded (they then stay English).
    bool Follow(TextLanguage language);

    static QString DefaultFolder();

private:
    std::ostream& errors_;
    QString folder_;
    std::unique_ptr<QTranslator> installed_;
    bool reported_ = false;
};

}  // namespace quelvard
