// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/qt_message_window.h"

#include <QCloseEvent>

#include "platform/qt/screen_placement.h"
#include "platform/qt/window_system.h"
#include "platform/qt/modal_guard.h"

namespace quelvard {

QtMessageWindow::QtMessageWindow(QWidget* owner) : QWidget(owner), view_(new SkinView(this)) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
}

void QtMessageWindow::Place(int left, int top, int width, int height) {
    resize(width, height);
    // A box larger than the screen keeps its title area and close control (top right) on it.
    MoveTopLevel(*this, PlacedOnScreen(*this, QRect(left, top, width, height)));
}

void QtMessageWindow::RunModal() {
    const ModalScope modal;
    QEventLoop loop;
    loops_.push_back(&loop);
    show();
    raise();
    activateWindow();
    loop.exec(QEventLoop::DialogExec);
    loops_.pop_back();
    // The window stays up for a box below.
    if (loops_.empty()) hide();
}

void QtMessageWindow::EndModal() {
    if (!loops_.empty()) loops_.back()->quit();
}

void QtMessageWindow::EndAllModal() {
    for (QEventLoop* loop : loops_) loop->quit();
}

void QtMessageWindow::closeEvent(QCloseEvent* event) {
    EndModal();
    // Closing the box on top leaves the window to the box below.
    if (loops_.size() > 1) {
        event->ignore();
    } else {
        event->accept();
    }
}

}  // namespace quelvard
