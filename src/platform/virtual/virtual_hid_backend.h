// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A HID backend whose devices are virtual receivers (and, for tests, other HID devices
// that are only ever enumerated). Plugging and unplugging are announced from the loop,
// as a real backend does.

#include <memory>
#include <vector>

#include "platform/event_pump.h"
#include "platform/hid_device.h"
#include "platform/virtual/virtual_receiver.h"
#include "platform/virtual/virtual_receiver_config.h"

namespace quelvard {

class VirtualHidBackend final : public HidBackend {
public:
    explicit VirtualHidBackend(EventPump& pump);
    ~VirtualHidBackend() override;

    // Plugs in a receiver with the given identity (the receiver's default one unless
    // told otherwise), at once or config.PlugAfterMs later; the arrival is announced from
    // the loop. Until it is plugged in, it is neither enumerated nor opened.
    std::shared_ptr<VirtualReceiver> Plug(const VirtualReceiverConfig& config, int vid = 0x1209,
                                          int pid = 0x0001);
    // A device that is enumerated but never opened (another HID interface).
    void AddForeignDevice(HidDeviceInfo info);

    std::vector<HidDeviceInfo> Enumerate() override;
    void SetListener(HidBackendListener* listener) override { listener_ = listener; }
    std::unique_ptr<HidDevice> Open(const HidDeviceInfo& info) override;

private:
    EventPump& pump_;
    HidBackendListener* listener_ = nullptr;
    std::vector<std::shared_ptr<VirtualReceiver>> receivers_;
    std::vector<HidDeviceInfo> foreign_;
    std::vector<std::unique_ptr<Timer>> pluggers_;  // receivers still to be plugged in
    int nextNumber_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The receiver of demo mode and quelvardctl --device virtual: configured from the
// environment variable QUELVARD_VIRTUAL, with its log file opened; an error text when it
// cannot be parsed or the log not opened.
VirtualReceiverConfigResult VirtualReceiverConfigFromEnvironment();

}  // namespace quelvard
