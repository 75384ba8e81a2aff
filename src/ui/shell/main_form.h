// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as a toolkit window: borderless, shaped by the frame skin's mask, with
// the frame's surface and the four pages' surfaces stacked at the page position. Closing it
// hides it into the tray (minimises it where no tray runs) unless the application is exiting.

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
    // Whether a close hides the window into the tray. Where it answers false (no tray runs)
    // a close minimises the window instead, so that the desktop keeps a way back to it.
    std::function<bool()> ClosesIntoTray;
    // Runs before the window is shown; false keeps it hidden (its pictures could not be
    // decoded again).
    std::function<bool()> OnShowing;
    // Runs once the window is hidden and no click, menu or dialog is in progress (their
    // handlers may hold references to the skins): the pictures may go then.
    std::function<void()> OnHidden;
    // Asks for OnHidden while the window is hidden (the window hides by itself too).
    void ReleaseWhileHidden();

    // MainWindowShell
    bool IsVisible() const override { return isVisible(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    void RestoreAndActivate() override;
    void CloseMainWindow() override { close(); }
    // Where the window system does not report a minimised window (Wayland), remembers it.
    void MinimiseApplication() override;
    PixelRect WindowRect() const override;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    SkinView* frame_;
    std::array<SkinView*, kPageCount> pages_{};
    bool exitRequested_ = false;
    // Minimised by MinimiseApplication where the window system does not report it, and not
    // activated since.
    bool minimisedUnseen_ = false;
};

}  // namespace quelvard
