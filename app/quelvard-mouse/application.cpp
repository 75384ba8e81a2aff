#include "application.h"

#include <QMessageBox>

#include <exception>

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
    QMessageBox::critical(nullptr, QStringLiteral("QUELVARD Wireless Gaming Mouse"), text);
}

}  // namespace quelvard
