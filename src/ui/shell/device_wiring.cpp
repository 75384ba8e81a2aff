#include "ui/shell/device_wiring.h"

namespace quelvard {

DeviceWiring::DeviceWiring(DeviceLink& link, TrayIcon& tray, MainWindow& window) : link_(link), window_(window) {
    window.SetBatteryMonitor(&link.Battery);
    link.Battery.SetObserver(&window);
    link.Sync.SetHost(&tray);
    link.Connection.SetObserver(&tray);
}

DeviceWiring::~DeviceWiring() {
    link_.Connection.SetObserver(nullptr);
    link_.Sync.SetHost(nullptr);
    link_.Battery.SetObserver(nullptr);
    window_.SetBatteryMonitor(nullptr);
}

}  // namespace quelvard
