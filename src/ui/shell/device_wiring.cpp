#include "ui/shell/device_wiring.h"

namespace quelvard {

DeviceWiring::DeviceWiring(DeviceLink& link, RunState& state, TrayIcon& tray, MainWindow& window)
    : link_(link), tray_(tray), window_(window) {
    tray.Form().OnExitRequested = [&state] { state.ExitRequested = true; };
    window.SetBatteryMonitor(&link.Battery);
    link.Battery.SetObserver(&window);
    link.Sync.SetHost(&tray);
    link.Connection.SetObserver(&tray);
}

DeviceWiring::~DeviceWiring() {
    tray_.Form().OnExitRequested = nullptr;
    link_.Connection.SetObserver(nullptr);
    link_.Sync.SetHost(nullptr);
    link_.Battery.SetObserver(nullptr);
    window_.SetBatteryMonitor(nullptr);
}

}  // namespace quelvard
