// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include <QMessageBox>

#include <exception>
#include <iostream>

namespace quelvard {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromStdString(error.what()));
    }
    return false;
}

void ShowErrorBox(const QString& text) {
    // Also on standard error: a start from a terminal, or without a desktop to show the
    // box on, reports it there.
    std::cerr << "quelvard-mouse: " << text.toStdString() << std::endl;
    QMessageBox::critical(nullptr, QStringLiteral("QUELVARD Wireless Gaming Mouse"), text);
}

}  // namespace quelvard
