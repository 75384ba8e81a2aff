// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/instance_requests.h"

namespace quelvard {

// Registers at construction and unregisters in the destructor, so the channel never calls a
// destroyed listener.
InstanceRequests::InstanceRequests(InstanceChannel& channel, TrayIcon& tray) : channel_(channel), tray_(tray) {
    channel_.SetListener(this);
}

InstanceRequests::~InstanceRequests() {
    channel_.SetListener(nullptr);
}

void InstanceRequests::OnShowRequested() {
    tray_.RequestShow();
}

void InstanceRequests::OnExitRequested() {
    // The same path as the tray's Exit: the exit flag, then OnExitRequested, then the close.
    tray_.Form().ExitApplication();
}

}  // namespace quelvard
