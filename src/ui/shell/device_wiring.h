#pragma once
// The device link connected to the windows for as long as this object lives: the tray
// follows the connection and keeps the user out during a write, the main window shows the
// battery, and an exit of the application stops a running write at its next command. The
// destructor disconnects them, so nothing reaches the windows once they go.

#include "device/device_link.h"
#include "device/run_state.h"
#include "ui/main_window/main_window.h"
#include "ui/shell/tray_icon.h"

namespace quelvard {

class DeviceWiring {
public:
    DeviceWiring(DeviceLink& link, RunState& state, TrayIcon& tray, MainWindow& window);
    ~DeviceWiring();
    DeviceWiring(const DeviceWiring&) = delete;
    DeviceWiring& operator=(const DeviceWiring&) = delete;

private:
    DeviceLink& link_;
    TrayIcon& tray_;
    MainWindow& window_;
};

}  // namespace quelvard
