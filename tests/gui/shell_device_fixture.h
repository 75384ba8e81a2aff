// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows wired to a device link on the Qt loop, as the application wires them, with
// the virtual receiver.

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <memory>

#include "device/device_link.h"
#include "device/run_state.h"
#include "macros/button_transfer.h"
#include "platform/fake/fake_pointer_settings.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/virtual/virtual_hid_backend.h"
#include "shell_fixture.h"
#include "ui/shell/device_wiring.h"
#include "ui/shell/tray_icon.h"

namespace quelvard {

class ShellDeviceTest : public ShellWindowTest {
protected:
    ShellDeviceTest()
        : ShellWindowTest([this](bool save) { return link.Sync.SyncProfileToDevice(save); },
                          [this] { return link.Connection.IsMouseConnected(); }),
          backend(pump), link(pump, backend, config, store, state, SendProfileButtonFunction),
          tray(form, window, menus, QIcon(), QIcon(), store, pointer) {
        state.StartupSucceeded = true;
        wiring = std::make_unique<DeviceWiring>(link, state, tray, window);
        link.Connection.Enumerate();
        // Samples, from the loop, how the windows look while the first write runs.
        QObject::connect(&probe, &QTimer::timeout, [this] {
            if (!form.isEnabled() && QApplication::overrideCursor() != nullptr && !menus.TrayMenu().isEnabled())
                ++blockedSamples;
        });
        probe.start(0);
    }
    ~ShellDeviceTest() override {
        probe.stop();
        wiring.reset();
    }

    QtEventPump pump;
    VirtualHidBackend backend;
    RunState state;
    DeviceLink link;
    FakePointerSettings pointer;
    TrayIcon tray;
    std::unique_ptr<DeviceWiring> wiring;
    QTimer probe;
    int blockedSamples = 0;
};

}  // namespace quelvard
