// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>

#include "platform/qt/guarded_call.h"
#include "platform/qt/window_system.h"
#include "platform/qt/modal_guard.h"

namespace quelvard {

namespace {
constexpr int kDesignWidth = 739, kDesignHeight = 484;
}

MainForm::MainForm() : frame_(new SkinView(this)) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("QUELVARD Wireless Gaming Mouse"));
    resize(kDesignWidth, kDesignHeight);
    // The pages lie over the frame's page position; the skins place them.
    for (auto& page : pages_) page = new SkinView(this);
}

MainWindowSurfaces MainForm::Surfaces(TextPainter* painter) {
    MainWindowSurfaces s;
    s.Frame = frame_;
    for (int i = 0; i < kPageCount; ++i) s.Pages[static_cast<std::size_t>(i)] = pages_[static_cast<std::size_t>(i)];
    s.Painter = painter;
    return s;
}

void MainForm::MinimiseApplication() {
    showMinimized();
    minimisedUnseen_ = !ThisWindowSystem().RestoresMinimised;
}

void MainForm::RestoreAndActivate() {
    if (minimisedUnseen_) {
        // No request brings it back (Wayland): it is mapped anew.
        minimisedUnseen_ = false;
        hide();
    }
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

PixelRect MainForm::WindowRect() const {
    const QRect r = frameGeometry();
    return PixelRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void MainForm::ExitApplication() {
    SetExitRequested();
    if (OnExitRequested) OnExitRequested();
    close();
}

void MainForm::setVisible(bool visible) {
    if (visible && !isVisible() && OnShowing) {
        bool ready = false;
        GuardedCall([&] { ready = OnShowing(); });
        if (!ready) return;
    }
    QWidget::setVisible(visible);
}

bool MainForm::event(QEvent* event) {
    // Brought back by the desktop (its dock or window list): activated again.
    if (event->type() == QEvent::WindowActivate) minimisedUnseen_ = false;
    return QWidget::event(event);
}

void MainForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) ReleaseWhileHidden();
}

void MainForm::ReleaseWhileHidden() {
    // Modals run inside the clicks that opened them: the release waits for the last one.
    WhenNoModalOpen(this, [this] {
        if (isVisible() || !OnHidden) return;
        GuardedCall([&] { OnHidden(); });
    });
}

void MainForm::closeEvent(QCloseEvent* event) {
    if (OnClose) OnClose();
    if (!exitRequested_) {
        // Hidden into nothing, the window could be reached again only by starting the
        // application once more: without a tray it stays in the task bar instead.
        if (isVisible() && ClosesIntoTray && !ClosesIntoTray()) {
            if (!isMinimized()) MinimiseApplication();
        } else {
            hide();
        }
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

}  // namespace quelvard
