// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place that knows whether a modal runs: a box, a dialog or a popup menu with a
// loop of its own inside the handler that opened it (a click on a skinned control). What
// such a handler still uses must not go away under it, so work that frees it (the hidden
// window's pictures) waits here until the last modal has ended, and then runs from the
// loop; nothing is polled. Every modal the application opens says so, for as long as it
// is open: a ModalScope around its loop, or EnterModal/LeaveModal in pairs for one that
// the toolkit shows by itself (the tray's menu).
//
// The application's windows live on one thread, and so does this state.

#include <QObject>

#include <functional>

namespace quelvard {

void EnterModal();
void LeaveModal();
bool ModalOpen();

class ModalScope {
public:
    ModalScope() { EnterModal(); }
    ~ModalScope() { LeaveModal(); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// Runs work from the loop once no modal is open: soon when none is, else after the last
// one ends (a modal opened before it runs makes it wait again). Dropped when context goes.
void WhenNoModalOpen(QObject* context, std::function<void()> work);

}  // namespace quelvard
