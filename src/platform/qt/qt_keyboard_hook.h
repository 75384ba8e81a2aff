// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard hook on Qt: while installed, an application-wide event filter sees every
// key event at its window before any widget does, maps it to the Windows virtual-key code
// and extended-key flag (WindowsKeyOf), and swallows it when the handler says so. Where the
// window system allows it (X11), the keyboard is grabbed for the focused window meanwhile,
// so that the desktop's shortcuts (Alt+Tab, the Windows key) reach the handler instead of
// acting; the grab is given back at Remove and never outlives the hook or its window.
// Shortcuts of the application do not fire while the hook is installed: their keys go to
// the handler.

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>

#include "platform/keyboard_hook.h"

namespace quelvard {

class QtKeyboardHook final : public QObject, public KeyboardHook {
public:
    QtKeyboardHook();
    ~QtKeyboardHook() override;

    bool Install(KeyHandler handler) override;
    void Remove() override;
    bool Installed() const override { return static_cast<bool>(handler_); }
    void SetActivationHandler(std::function<void(bool active)> handler) override;

    // The window whose keyboard grab is held, or null.
    QWindow* GrabbedWindow() const { return grabbed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyHandler handler_;
    std::function<void(bool)> activation_;
    QPointer<QWindow> grabbed_;
    // What the handler answered for each key still held, so that the auto-repeat and the
    // release of a swallowed key are swallowed too.
    bool lastSwallowed_ = false;
    // The X server sends a held key's repeats as presses only (set while installed).
    bool detectableRepeat_ = false;
};

}  // namespace quelvard
