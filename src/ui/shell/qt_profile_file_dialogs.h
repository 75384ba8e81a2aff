// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The profile file dialogs with QFileDialog: ".pro" files, starting in the config folder.

#include <QString>
#include <QWidget>

#include "ui/main_window/profile_file_dialogs.h"

namespace quelvard {

class QtProfileFileDialogs : public ProfileFileDialogs {
public:
    QtProfileFileDialogs(QWidget* parent, const std::filesystem::path& startFolder);

    std::optional<std::filesystem::path> ChooseImportFile() override;
    std::optional<std::filesystem::path> ChooseExportFile() override;

private:
    QWidget* parent_;
    QString folder_;
};

}  // namespace quelvard
