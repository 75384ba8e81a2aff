// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/device_connection.h"

#include "device/battery_monitor.h"
#include "device/command_channel.h"
#include "device/profile_sync.h"
#include "device/receiver_recognition.h"

namespace quelvard {

DeviceConnection::DeviceConnection(EventPump& pump, HidBackend& hidCtrl, const Configuration& config,
                                   const RunState& state)
    : pump_(pump), hidCtrl_(hidCtrl), config_(config), state_(state) {
    hidCtrl_.SetListener(this);
}

DeviceConnection::~DeviceConnection() {
    hidCtrl_.SetListener(nullptr);
    if (currentDevice_) currentDevice_->SetListener(nullptr);
}

void DeviceConnection::Attach(CommandChannel* channel, ProfileSync* sync, BatteryMonitor* battery) {
    channel_ = channel;
    sync_ = sync;
    battery_ = battery;
}

bool DeviceConnection::IsMouseConnected() const {
    return currentDevice_ != nullptr && currentDevice_->IsPluggedIn();
}

bool DeviceConnection::IsMouseReceiver(const HidDeviceInfo& device) const {
    return quelvard::IsMouseReceiver(device, config_.Vid, config_.Pid);
}

void DeviceConnection::Enumerate() {
    int index = 0;
    for (const HidDeviceInfo& device : hidCtrl_.Enumerate()) {
        if (!HidCtrlEnumerate(device, index++)) break;
    }
}

bool DeviceConnection::HidCtrlEnumerate(const HidDeviceInfo& device, int /*index*/) {
    if (!state_.StartupSucceeded || state_.Terminating) return false;
    if (IsMouseReceiver(device)) {
        HidCtrlArrival(device);
        if (IsMouseConnected()) return false;
    }
    return true;
}

void DeviceConnection::HidCtrlArrival(const HidDeviceInfo& device) {
    if (!state_.StartupSucceeded || state_.Terminating || IsMouseConnected()) return;
    if (!IsMouseReceiver(device)) return;
    CheckOutByCallback();
    if (!IsMouseConnected()) return;
    if (battery_ != nullptr) {
        battery_->SetChargingAnimation(false);
        battery_->ResetBatteryReading();
    }
    if (WriteOnArrival) {
        const std::uint64_t generation = generation_;
        // The user is kept out from the pause on: the receiver already counts as
        // connected, and nothing may reach the profiles or start a write before this one.
        const auto pause = [this, generation] {
            pump_.RunFor(DevThreadSleepTime);
            // An unplug during the pause has already been handled (and may have taken
            // another receiver, which was written then): this arrival is over.
            return generation == generation_;
        };
        if (sync_ != nullptr) {
            static_cast<void>(sync_->SyncAfterPause(pause));
        } else {
            pause();
        }
        // An unplug during the pause or the write was handled inside it, together with
        // the arrival of any other receiver taken then: their window and tray changes
        // stand.
        if (generation != generation_) return;
    }
    UpdateOnlineState();
    // An exit asked for during the write: the window is not shown any more.
    if (state_.ExitRequested) return;
    if (observer_ != nullptr) observer_->ShowMainWindow(ShowOnFirstConnect, true);
    ShowOnFirstConnect = false;
}

void DeviceConnection::HidCtrlDeviceUnplug(HidDevice& device) {
    if (!state_.StartupSucceeded || state_.Terminating || &device != currentDevice_.get()) return;
    CheckIn();
    if (battery_ != nullptr) battery_->SetChargingAnimation(false);
    UpdateOnlineState();  // which closes the window
    Enumerate();
}

// The first free device that passes IsMouseReceiver becomes CurrentDevice.
void DeviceConnection::CheckOutByCallback() {
    // A held device that is gone but whose unplug has not been handled yet is given back.
    if (currentDevice_ && !currentDevice_->IsPluggedIn()) CheckIn();
    if (currentDevice_) return;
    for (const HidDeviceInfo& device : hidCtrl_.Enumerate()) {
        if (!IsMouseReceiver(device)) continue;
        std::unique_ptr<HidDevice> opened = hidCtrl_.Open(device);
        if (!opened) continue;
        currentDevice_ = std::move(opened);
        currentDevice_->SetListener(this);
        ++generation_;
        return;
    }
}

void DeviceConnection::CheckIn() {
    if (!currentDevice_) return;
    currentDevice_->SetListener(nullptr);
    // The unplug may be reported from inside the device object's own code: it is
    // destroyed from the loop, after that code has returned.
    pump_.Post([old = std::move(currentDevice_)] {});
    currentDevice_.reset();
    ++generation_;
}

void DeviceConnection::UpdateOnlineState() {
    if (observer_ == nullptr) return;
    const bool connected = IsMouseConnected();
    observer_->UpdateOnlineState(connected);
    // The window shows a mouse's settings: without one it closes (it only hides).
    if (!connected) observer_->CloseMainWindow();
}

void DeviceConnection::OnInputReport(HidDevice& device, std::uint8_t reportId,
                                     std::span<const std::uint8_t> data) {
    if (channel_ != nullptr) channel_->HidCtrlDeviceData(device, reportId, data);
}

void DeviceConnection::OnUnplug(HidDevice& device) { HidCtrlDeviceUnplug(device); }

void DeviceConnection::OnArrival(const HidDeviceInfo& info) { HidCtrlArrival(info); }

}  // namespace quelvard
