#include "ui/shell/main_form.h"

#include <QCloseEvent>
#include <QCoreApplication>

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

void MainForm::RestoreAndActivate() {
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

void MainForm::closeEvent(QCloseEvent* event) {
    if (OnClose) OnClose();
    if (!exitRequested_) {
        hide();
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

}  // namespace quelvard
