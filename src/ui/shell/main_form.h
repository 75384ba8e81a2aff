#pragma once
// The main window as a toolkit window: borderless, shaped by the frame skin's mask, with
// the frame's surface and the four pages' surfaces stacked at the page position. Closing it
// hides it into the tray unless the application is exiting.

#include <QWidget>

#include <array>
#include <functional>

#include "platform/qt/skin_view.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_shell.h"

namespace quelvard {

class MainForm : public QWidget, public MainWindowShell {
public:
    MainForm();

    SkinView& FrameView() { return *frame_; }
    MainWindowSurfaces Surfaces(TextPainter* painter);

    // Set before a close that must end the application (the tray's Exit).
    void SetExitRequested() { exitRequested_ = true; }
    bool ExitRequested() const { return exitRequested_; }
    // Ends the application: sets ExitRequested, tells OnExitRequested and closes (the
    // tray's Exit, an exit request of a later start, a termination signal).
    void ExitApplication();
    // Runs first at ExitApplication (a profile write that runs stops at its next command).
    std::function<void()> OnExitRequested;
    // Runs at every close, before it hides or ends (closes the other windows).
    std::function<void()> OnClose;

    // MainWindowShell
    bool IsVisible() const override { return isVisible(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    void RestoreAndActivate() override;
    void CloseMainWindow() override { close(); }
    void MinimiseApplication() override { showMinimized(); }
    PixelRect WindowRect() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SkinView* frame_;
    std::array<SkinView*, kPageCount> pages_{};
    bool exitRequested_ = false;
};

}  // namespace quelvard
