// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the device link asks of the windows above it. The tray and the main window
// implement these; tests and the command-line tool record or print.

#include "device/sync_outcome.h"

namespace quelvard {

class OnlineStateObserver {
public:
    virtual ~OnlineStateObserver() = default;
    // Tray icon and the "Config" menu item after a change of connection.
    virtual void UpdateOnlineState(bool connected) = 0;
    // At a connection: show the main window (show) or set it hidden, reloading profiles.
    virtual void ShowMainWindow(bool show, bool reload) = 0;
    // Without a mouse (an unplug): close the main window (it only hides).
    virtual void CloseMainWindow() = 0;
};

// The main window during a profile write.
class ProfileSyncHost {
public:
    virtual ~ProfileSyncHost() = default;
    // Tray icon stops reacting, hourglass cursor, every control disabled, then the
    // controls' mouse states are reset.
    virtual void BlockUser() = 0;
    // The reverse; runs after every write, failed or not.
    virtual void UnblockUser() = 0;
    // The current profile's pointer settings written into the desktop.
    virtual void ApplyPointerSettings() = 0;
};

// Told after each write of a profile into the mouse has ended and the user is let in
// again: a write that ran, whatever its outcome (one refused because another runs, or an
// arrival's write given up before its first command, is not one).
class ProfileWriteObserver {
public:
    virtual ~ProfileWriteObserver() = default;
    virtual void ProfileWriteEnded(SyncOutcome outcome) = 0;
};

class BatteryMonitor;

class BatteryObserver {
public:
    virtual ~BatteryObserver() = default;
    // Refresh the battery progress bar and picture from the monitor's state.
    virtual void ShowBattery(const BatteryMonitor& monitor) = 0;
    // After each battery report has been handled (whatever it changed).
    virtual void BatteryReportHandled(const BatteryMonitor& /*monitor*/, int /*reading*/) {}
    // After each tick of the charging animation.
    virtual void ChargerTick(const BatteryMonitor& /*monitor*/) {}
};

}  // namespace quelvard
