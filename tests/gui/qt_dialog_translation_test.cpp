// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs follow the language of the application's texts: Qt's catalogue for the
// chosen language is installed on the application (bootstrap installs the catalogues, so
// their absence fails here), the previous one removed, and one that cannot be loaded is
// said once on the error stream.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/temp_dir.h"
#include "ui/shell/qt_dialog_translation.h"

namespace quelvard {
namespace {

QString Translated(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

TEST(QtDialogTranslation, CatalogueOfEachLanguage) {
    EXPECT_EQ(QtCatalogueOf(TextLanguage::English), "");
    EXPECT_EQ(QtCatalogueOf(TextLanguage::SimplifiedChinese), "qtbase_zh_CN");
    EXPECT_EQ(QtCatalogueOf(TextLanguage::TraditionalChinese), "qtbase_zh_TW");
}

TEST(QtDialogTranslation, FileAndColourDialogsFollowTheLanguageAndBack) {
    std::ostringstream errors;
    QtDialogTranslation translation(errors);
    struct Row {
        TextLanguage Language;
        const char* SaveAs;
        const char* SelectColor;
        const char* BasicColors;
    };
    const Row rows[] = {
        {TextLanguage::SimplifiedChinese, "另存为", "选择颜色", "基本颜色(&B)"},
        {TextLanguage::TraditionalChinese, "另存新檔", "選擇顏色", "基本顏色(&B)"},
        {TextLanguage::English, "Save As", "Select Color", "&Basic colors"},
        {TextLanguage::SimplifiedChinese, "另存为", "选择颜色", "基本颜色(&B)"},
        {TextLanguage::English, "Save As", "Select Color", "&Basic colors"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.Language));
        ASSERT_TRUE(translation.Follow(r.Language)) << errors.str();
        EXPECT_EQ(Translated("QFileDialog", "Save As").toStdString(), r.SaveAs);
        EXPECT_EQ(Translated("QColorDialog", "Select Color").toStdString(), r.SelectColor);
        EXPECT_EQ(Translated("QColorDialog", "&Basic colors").toStdString(), r.BasicColors);
    }
    EXPECT_EQ(errors.str(), "");
}

TEST(QtDialogTranslation, AMissingCatalogueLeavesEnglishAndIsSaidOnce) {
    test::TempDir empty;
    std::ostringstream errors;
    {
        QtDialogTranslation translation(errors, QString::fromStdString(empty.path().string()));
        EXPECT_TRUE(translation.Follow(TextLanguage::English));
        EXPECT_EQ(errors.str(), "");
        EXPECT_FALSE(translation.Follow(TextLanguage::SimplifiedChinese));
        EXPECT_FALSE(translation.Follow(TextLanguage::TraditionalChinese));
        EXPECT_EQ(Translated("QFileDialog", "Save As").toStdString(), "Save As");
    }
    const std::string said = errors.str();
    EXPECT_NE(said.find("Qt's own dialogs stay English"), std::string::npos) << said;
    EXPECT_NE(said.find("qtbase_zh_CN.qm"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;  // one line, once

    // A catalogue loaded before goes when the next language has none: Qt's dialogs are
    // English then, never the language before.
    test::TempDir onlySimplified;
    std::filesystem::copy_file(
        std::filesystem::path(QtDialogTranslation::DefaultFolder().toStdString()) / "qtbase_zh_CN.qm",
        onlySimplified.path() / "qtbase_zh_CN.qm");
    std::ostringstream more;
    QtDialogTranslation translation(more, QString::fromStdString(onlySimplified.path().string()));
    ASSERT_TRUE(translation.Follow(TextLanguage::SimplifiedChinese));
    EXPECT_EQ(Translated("QFileDialog", "Save As").toStdString(), "另存为");
    EXPECT_FALSE(translation.Follow(TextLanguage::TraditionalChinese));
    EXPECT_EQ(Translated("QFileDialog", "Save As").toStdString(), "Save As");
    EXPECT_NE(more.str().find("qtbase_zh_TW.qm"), std::string::npos) << more.str();
}

}  // namespace
}  // namespace quelvard
