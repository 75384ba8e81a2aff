#include "ui/shell/qt_message_window.h"

#include <QCloseEvent>

namespace quelvard {

QtMessageWindow::QtMessageWindow(QWidget* owner) : QWidget(owner), view_(new SkinView(this)) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
}

void QtMessageWindow::Place(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

void QtMessageWindow::RunModal() {
    QEventLoop loop;
    loop_ = &loop;
    show();
    raise();
    activateWindow();
    loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
    hide();
}

void QtMessageWindow::EndModal() {
    if (loop_ != nullptr) loop_->quit();
}

void QtMessageWindow::closeEvent(QCloseEvent* event) {
    EndModal();
    event->accept();
}

}  // namespace quelvard
