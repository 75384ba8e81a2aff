// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_keyboard_hook.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QKeyEvent>

#include <xcb/xcb.h>

#include "platform/qt/guarded_call.h"
#include "platform/qt/key_event_mapping.h"
#include "platform/qt/window_system.h"
#include "platform/qt/x11_auto_repeat.h"

namespace quelvard {

QtKeyboardHook::QtKeyboardHook() {
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (activation_) GuardedCall([&] { activation_(state == Qt::ApplicationActive); });
    });
}

QtKeyboardHook::~QtKeyboardHook() { Remove(); }

bool QtKeyboardHook::Install(KeyHandler handler) {
    if (!handler || Installed()) return false;
    handler_ = std::move(handler);
    lastSwallowed_ = false;
    qGuiApp->installEventFilter(this);
    // On X11 a held key's repeats come as presses only while the hook is installed, so a
    // release always is the user's (see x11_auto_repeat.h); elsewhere the toolkit marks
    // them. Set for the hook's time only: the application's own fields keep the default.
    detectableRepeat_ = ThisWindowSystem().GrabsKeyboard && SetDetectableAutoRepeat(true);
    // Where the window system has no keyboard grab (Wayland, offscreen) the hook still
    // sees what the application's windows get; the grab is not asked for there (Qt would
    // only print that the platform cannot).
    if (QWindow* window = QGuiApplication::focusWindow();
        window != nullptr && ThisWindowSystem().GrabsKeyboard && window->setKeyboardGrabEnabled(true))
        grabbed_ = window;
    return true;
}

void QtKeyboardHook::Remove() {
    if (!Installed()) return;
    qGuiApp->removeEventFilter(this);
    handler_ = {};
    if (detectableRepeat_) static_cast<void>(SetDetectableAutoRepeat(false));  // nothing to undo when refused
    detectableRepeat_ = false;
    if (grabbed_ != nullptr) {
        grabbed_->setKeyboardGrabEnabled(false);
        // Out to the X server now: an idle application would otherwise hold the keyboard
        // until its next event. Only flushed: running the loop here would let other work
        // (a posted dialog, a device write) run inside whoever removes the hook.
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) xcb_flush(x11->connection());
    }
    grabbed_ = nullptr;
}

void QtKeyboardHook::SetActivationHandler(std::function<void(bool active)> handler) { activation_ = std::move(handler); }

bool QtKeyboardHook::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // The key is wanted as a key: no shortcut of the application acts on it.
        event->accept();
        return true;
    }
    // A key event reaches the window first and is then passed to the focused widget:
    // it is seen once, at the window.
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || qobject_cast<QWindow*>(watched) == nullptr)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The auto-repeat of a held key. Its presses go to the handler, which takes a repeated
    // press as no new event. Where the window system sends release and press pairs, the
    // releases that the toolkit marks as repeats are not passed on. With detectable
    // auto-repeat the server sends no such release, and a mark could only be the toolkit's
    // guess about a key pressed again at once: every release then goes to the handler.
    if (key->isAutoRepeat() && type == QEvent::KeyRelease && !detectableRepeat_) return lastSwallowed_;
    const std::optional<WindowsKey> mapped = WindowsKeyOf(*key);
    // A key with no Windows code has no key code either: passed to the handler as code 0,
    // which swallows it while capturing or recording and records nothing.
    const unsigned flags = (mapped && mapped->Extended ? kKeyExtended : 0u) |
                           (type == QEvent::KeyRelease ? kKeyReleased : 0u);
    bool swallow = false;
    KeyHandler handler = handler_;  // the handler may remove the hook
    GuardedCall([&] { swallow = handler(mapped ? mapped->VirtualKey : 0u, flags); });
    lastSwallowed_ = swallow;
    return swallow;
}

}  // namespace quelvard
