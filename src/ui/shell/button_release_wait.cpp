// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/button_release_wait.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>

#include "platform/qt/guarded_call.h"

namespace quelvard {

void ButtonReleaseWait::RunAfterRelease(std::function<void()> action) {
    // With no button down, the action runs at once, and any action still waiting is dropped.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        pending_ = nullptr;
        action();
        return;
    }
    // The filter is installed only when nothing waits yet, so a replacing call never installs it
    // twice.
    if (!pending_) QCoreApplication::instance()->installEventFilter(this);
    pending_ = std::move(action);
}

bool ButtonReleaseWait::eventFilter(QObject* watched, QEvent* event) {
    // The release reaches its widget first; the action runs after that, from the loop.
    if (event->type() == QEvent::MouseButtonRelease && pending_ &&
        static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
        QCoreApplication::instance()->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A newer call made with no button held may already have run and cleared the
                // action before this queued call.
                if (!pending_) return;
                // The action is moved out and cleared before it runs, so a new RunAfterRelease
                // made from inside it is kept.
                auto action = std::move(pending_);
                pending_ = nullptr;
                GuardedCall(action);
            },
            Qt::QueuedConnection);
    }
    // The event is never consumed: the release still reaches its widget.
    return QObject::eventFilter(watched, event);
}

}  // namespace quelvard
