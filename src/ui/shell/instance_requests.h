#pragma once
// The running instance's answer to later starts: a show request shows the main window as
// the tray's Config item does, an exit request ends the application as the tray's Exit
// does. Listens on the channel for as long as it exists.

#include "platform/instance_channel.h"
#include "ui/main_window/main_window.h"
#include "ui/shell/main_form.h"

namespace quelvard {

class InstanceRequests final : public InstanceChannelListener {
public:
    InstanceRequests(InstanceChannel& channel, MainForm& form, MainWindow& window);
    ~InstanceRequests() override;
    InstanceRequests(const InstanceRequests&) = delete;
    InstanceRequests& operator=(const InstanceRequests&) = delete;

    void OnShowRequested() override;
    void OnExitRequested() override;

private:
    InstanceChannel& channel_;
    MainForm& form_;
    MainWindow& window_;
};

}  // namespace quelvard
