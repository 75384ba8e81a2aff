#pragma once
// The device link connected to the windows for as long as this object lives: the tray
// follows the connection and keeps the user out during a write, the main window shows the
// battery. The destructor disconnects them, so nothing reaches the windows once they go.

#include "device/device_link.h"
#include "ui/main_window/main_window.h"
#include "ui/shell/tray_icon.h"

namespace quelvard {

class DeviceWiring {
public:
    DeviceWiring(DeviceLink& link, TrayIcon& tray, MainWindow& window);
    ~DeviceWiring();
    DeviceWiring(const DeviceWiring&) = delete;
    DeviceWiring& operator=(const DeviceWiring&) = delete;

private:
    DeviceLink& link_;
    MainWindow& window_;
};

}  // namespace quelvard
