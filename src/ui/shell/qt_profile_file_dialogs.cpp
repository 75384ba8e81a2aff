// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/qt_profile_file_dialogs.h"
#include "platform/qt/modal_guard.h"

#include <QFileDialog>
#include <QFileInfo>

namespace quelvard {
namespace {

const QString kFilter = QStringLiteral("Gaming Mouse Profile (*.pro)");

// Runs a dialog set up for profile files; the chosen file with the profile extension rule
// applied (a platform's own dialog may hand back the name as typed), or nothing.
std::optional<std::filesystem::path> Run(QFileDialog& dialog, QString& folder) {
    dialog.setNameFilter(kFilter);
    dialog.setDefaultSuffix(QString::fromUtf8(kProfileFileExtension.data(),
                                              static_cast<qsizetype>(kProfileFileExtension.size())));
    int answer = QDialog::Rejected;
    {
        const ModalScope modal;
        answer = dialog.exec();
    }
    if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString file = dialog.selectedFiles().first();
    if (file.isEmpty()) return std::nullopt;
    folder = QFileInfo(file).absolutePath();
    return WithProfileExtension(std::filesystem::path(file.toStdString()));
}

}  // namespace

QtProfileFileDialogs::QtProfileFileDialogs(QWidget* parent, const std::filesystem::path& startFolder)
    : parent_(parent), folder_(QString::fromStdString(startFolder.string())) {}

std::optional<std::filesystem::path> QtProfileFileDialogs::ChooseImportFile() {
    QFileDialog dialog(parent_, QString(), folder_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly);
    return Run(dialog, folder_);
}

std::optional<std::filesystem::path> QtProfileFileDialogs::ChooseExportFile() {
    QFileDialog dialog(parent_, QString(), folder_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return Run(dialog, folder_);
}

}  // namespace quelvard
