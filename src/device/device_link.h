// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device link as one object: the held receiver, the command channel, the battery
// monitor and the profile sync, wired to each other. The application owns one for the
// whole process.

#include "core/configuration.h"
#include "device/battery_monitor.h"
#include "device/command_channel.h"
#include "device/device_connection.h"
#include "device/profile_sync.h"
#include "device/run_state.h"
#include "platform/event_pump.h"
#include "platform/hid_device.h"
#include "profiles/profile_store.h"

namespace quelvard {

class DeviceLink {
public:
    DeviceLink(EventPump& pump, HidBackend& hidCtrl, const Configuration& config, ProfileStore& store,
               const RunState& state, ButtonFunctionSender sendButtonFunction);
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    BatteryMonitor Battery;
    DeviceConnection Connection;
    CommandChannel Channel;
    ProfileSync Sync;
};

}  // namespace quelvard
