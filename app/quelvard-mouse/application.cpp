// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include <QMessageBox>

#include <exception>
#include <iostream>
#include <memory>

#include "platform/linux/termination_signals.h"
#include "platform/qt/qt_fd_watch.h"
#include "platform/qt/modal_guard.h"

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
    const ModalScope modal;
    QMessageBox::critical(nullptr, QStringLiteral("QUELVARD Wireless Gaming Mouse"), text);
}

void ShowStartErrorBox(const QString& text) {
    std::unique_ptr<TerminationSignals> termination;
    std::unique_ptr<QtFdWatch> watch;
    try {
        termination = std::make_unique<TerminationSignals>();
        watch = std::make_unique<QtFdWatch>(termination->ReadFd(), [&termination] {
            if (termination->TakeSignals().empty()) return;
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
    } catch (const std::exception& error) {
        // Without the watch a signal ends the process at once, which is an end too.
        std::cerr << "quelvard-mouse: " << error.what() << std::endl;
    }
    ShowErrorBox(text);
}

}  // namespace quelvard
