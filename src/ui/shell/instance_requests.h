// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running instance's answer to later starts: a show request shows the main window as
// the tray's Config item does (after the profile write that may be running), an exit
// request ends the application as the tray's Exit does (a running write stops at its
// next command). Listens on the channel for as long as it exists.

#include "platform/instance_channel.h"
#include "ui/shell/tray_icon.h"

namespace quelvard {

class InstanceRequests final : public InstanceChannelListener {
public:
    InstanceRequests(InstanceChannel& channel, TrayIcon& tray);
    ~InstanceRequests() override;
    InstanceRequests(const InstanceRequests&) = delete;
    InstanceRequests& operator=(const InstanceRequests&) = delete;

    void OnShowRequested() override;
    void OnExitRequested() override;

private:
    InstanceChannel& channel_;
    TrayIcon& tray_;
};

}  // namespace quelvard
