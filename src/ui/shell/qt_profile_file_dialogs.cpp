#include "ui/shell/qt_profile_file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace quelvard {
namespace {

const QString kFilter = QStringLiteral("Gaming Mouse Profile (*.pro)");

std::optional<std::filesystem::path> Chosen(const QString& file) {
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

}  // namespace

QtProfileFileDialogs::QtProfileFileDialogs(QWidget* parent, const std::filesystem::path& startFolder)
    : parent_(parent), folder_(QString::fromStdString(startFolder.string())) {}

std::optional<std::filesystem::path> QtProfileFileDialogs::ChooseImportFile() {
    const QString file = QFileDialog::getOpenFileName(parent_, QString(), folder_, kFilter, nullptr,
                                                      QFileDialog::ReadOnly);
    if (!file.isEmpty()) folder_ = QFileInfo(file).absolutePath();
    return Chosen(file);
}

std::optional<std::filesystem::path> QtProfileFileDialogs::ChooseExportFile() {
    QFileDialog dialog(parent_, QString(), folder_, kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pro"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString file = dialog.selectedFiles().first();
    folder_ = QFileInfo(file).absolutePath();
    return Chosen(file);
}

}  // namespace quelvard
