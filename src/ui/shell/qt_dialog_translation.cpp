// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/qt_dialog_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace quelvard {

// Only the two Chinese languages have a catalogue, and English falls through to the empty name.
// Follow takes the empty name as needing no catalogue.
std::string QtCatalogueOf(TextLanguage language) {
    switch (language) {
    case TextLanguage::SimplifiedChinese:
        return "qtbase_zh_CN";
    case TextLanguage::TraditionalChinese:
        return "qtbase_zh_TW";
    case TextLanguage::English:
        break;
    }
    return {};
}

QtDialogTranslation::QtDialogTranslation(std::ostream& errors, QString folder)
    : errors_(errors), folder_(std::move(folder)) {}

QtDialogTranslation::~QtDialogTranslation() {
    if (installed_) QCoreApplication::removeTranslator(installed_.get());
}

QString QtDialogTranslation::DefaultFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool QtDialogTranslation::Follow(TextLanguage language) {
    // The previous translator goes before any new one loads, so a failed load leaves Qt's texts in
    // English rather than in the old language.
    if (installed_) {
        QCoreApplication::removeTranslator(installed_.get());
        installed_.reset();
    }
    const std::string catalogue = QtCatalogueOf(language);
    if (catalogue.empty()) return true;  // Qt's own texts are English
    auto translator = std::make_unique<QTranslator>();
    // A catalogue that loads but cannot be installed counts as a failure too, and the translator
    // is dropped with it.
    if (!translator->load(QString::fromStdString(catalogue), folder_) ||
        !QCoreApplication::installTranslator(translator.get())) {
        // The failure is written at most once per object, however often Follow fails.
        if (!reported_) {
            errors_ << "quelvard-mouse: Qt's own dialogs stay English: no catalogue " << catalogue << ".qm in "
                    << folder_.toStdString() << " (package qt6-translations-l10n)" << std::endl;
            reported_ = true;
        }
        return false;
    }
    installed_ = std::move(translator);
    return true;
}

}  // namespace quelvard
