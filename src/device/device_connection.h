// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Holding the receiver: recognition at enumeration and arrival, the check-out of one
// device (CurrentDevice), unplug, and the connection state shown by the tray.

#include <cstdint>
#include <memory>

#include "core/configuration.h"
#include "device/device_observers.h"
#include "device/run_state.h"
#include "platform/event_pump.h"
#include "platform/hid_device.h"

namespace quelvard {

class BatteryMonitor;
class CommandChannel;
class ProfileSync;

class DeviceConnection final : public HidDeviceListener, public HidBackendListener {
public:
    DeviceConnection(EventPump& pump, HidBackend& hidCtrl, const Configuration& config,
                     const RunState& state);
    ~DeviceConnection() override;
    DeviceConnection(const DeviceConnection&) = delete;
    DeviceConnection& operator=(const DeviceConnection&) = delete;

    // The parts that arrival and input reports lead to; set once before the first event.
    void Attach(CommandChannel* channel, ProfileSync* sync, BatteryMonitor* battery);
    void SetObserver(OnlineStateObserver* observer) { observer_ = observer; }

    HidDevice* CurrentDevice() const { return currentDevice_.get(); }
    // A device is held, still plugged in, and its check-out is in force.
    bool IsMouseConnected() const;
    // Counts check-outs; a wait that sees it change knows its device went away.
    std::uint64_t Generation() const { return generation_; }
    bool IsMouseReceiver(const HidDeviceInfo& device) const;

    // HidCtrl.Enumerate with HidCtrlEnumerate as the handler.
    void Enumerate();
    bool HidCtrlEnumerate(const HidDeviceInfo& device, int index);
    void HidCtrlArrival(const HidDeviceInfo& device);
    void HidCtrlDeviceUnplug(HidDevice& device);
    // Takes the first free device that passes IsMouseReceiver as CurrentDevice (nothing
    // else: no write). Arrival does this first.
    void CheckOutByCallback();

    // Shown at the first connection unless the application was started with "Hide".
    bool ShowOnFirstConnect = true;
    // The pause between check-out and the first write, in milliseconds.
    int DevThreadSleepTime = 100;
    // False: a receiver that arrives (or is found after an unplug) is held and reported but
    // never written, for a caller that promises to write nothing (quelvardctl status).
    bool WriteOnArrival = true;

    // HidDeviceListener, HidBackendListener
    void OnInputReport(HidDevice& device, std::uint8_t reportId,
                       std::span<const std::uint8_t> data) override;
    void OnUnplug(HidDevice& device) override;
    void OnArrival(const HidDeviceInfo& info) override;
    void OnRemoval(const HidDeviceInfo& /*info*/) override {}

private:
    void CheckIn();
    void UpdateOnlineState();

    EventPump& pump_;
    HidBackend& hidCtrl_;
    const Configuration& config_;
    const RunState& state_;
    CommandChannel* channel_ = nullptr;
    ProfileSync* sync_ = nullptr;
    BatteryMonitor* battery_ = nullptr;
    OnlineStateObserver* observer_ = nullptr;
    std::shared_ptr<HidDevice> currentDevice_;
    std::uint64_t generation_ = 0;
};

}  // namespace quelvard
