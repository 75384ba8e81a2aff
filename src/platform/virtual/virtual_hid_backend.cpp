// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/virtual/virtual_hid_backend.h"

#include <algorithm>
#include <cstdlib>

#include "platform/virtual/receiver_descriptor.h"

namespace quelvard {

VirtualHidBackend::VirtualHidBackend(EventPump& pump) : pump_(pump) {}

// alive_ is shared with every posted callback and removal handler, so setting it false makes any
// still pending do nothing. The handlers are also removed from receivers, which callers may keep
// through the shared pointers Plug returns.
VirtualHidBackend::~VirtualHidBackend() {
    *alive_ = false;
    for (auto& receiver : receivers_) receiver->SetRemovalHandler(nullptr);
}

std::shared_ptr<VirtualReceiver> VirtualHidBackend::Plug(const VirtualReceiverConfig& config, int vid, int pid) {
    HidDeviceInfo info;
    // Each receiver gets its own path from a counter that only grows, so paths are not reused
    // after a removal.
    info.Path = "virtual:" + std::to_string(nextNumber_++);
    info.VendorId = static_cast<std::uint16_t>(vid);
    info.ProductId = static_cast<std::uint16_t>(pid);
    info.ReportDescriptor.assign(kReceiverReportDescriptor.begin(), kReceiverReportDescriptor.end());
    info.Caps = ReceiverCapabilities();
    info.CapsValid = true;
    auto receiver = std::make_shared<VirtualReceiver>(pump_, config, info);
    std::weak_ptr<VirtualReceiver> weak = receiver;
    // The handler holds only a weak pointer to the receiver, so it does not keep the receiver
    // alive. When the receiver is already gone, it does nothing. Otherwise it drops the receiver
    // from the list and reports its info to the listener.
    receiver->SetRemovalHandler([this, weak, alive = alive_] {
        if (!*alive) return;
        auto gone = weak.lock();
        if (!gone) return;
        const HidDeviceInfo removed = gone->Info();
        std::erase(receivers_, gone);
        if (listener_ != nullptr) listener_->OnRemoval(removed);
    });
    // Arrival is posted, so the listener hears of it on a later turn of the event loop, never
    // inside Plug.
    auto plugIn = [this, receiver] {
        receivers_.push_back(receiver);
        pump_.Post([this, info = receiver->Info(), alive = alive_] {
            if (*alive && listener_ != nullptr) listener_->OnArrival(info);
        });
    };
    // With a delay, plugging in runs from a timer kept in pluggers_. Until it fires, the receiver
    // is not in receivers_, so Open and Enumerate do not see it.
    if (config.PlugAfterMs > 0) {
        pluggers_.push_back(pump_.CreateTimer(plugIn, true));
        pluggers_.back()->Start(config.PlugAfterMs);
    } else {
        plugIn();
    }
    return receiver;
}

void VirtualHidBackend::AddForeignDevice(HidDeviceInfo info) { foreign_.push_back(std::move(info)); }

// Foreign devices are listed first, then the receivers that report being plugged in.
std::vector<HidDeviceInfo> VirtualHidBackend::Enumerate() {
    std::vector<HidDeviceInfo> devices = foreign_;
    for (const auto& receiver : receivers_) {
        if (receiver->IsPluggedIn()) devices.push_back(receiver->Info());
    }
    return devices;
}

// Devices are matched by path only. An unknown path, a foreign device, or a receiver not yet
// plugged in gives null.
std::unique_ptr<HidDevice> VirtualHidBackend::Open(const HidDeviceInfo& info) {
    for (const auto& receiver : receivers_) {
        if (receiver->Info().Path == info.Path) return receiver->Open();
    }
    return nullptr;
}

VirtualReceiverConfigResult VirtualReceiverConfigFromEnvironment() {
    const char* text = std::getenv("QUELVARD_VIRTUAL");
    // An unset variable passes an empty text to the loader.
    return LoadVirtualReceiverConfig(text != nullptr ? text : "");
}

}  // namespace quelvard
