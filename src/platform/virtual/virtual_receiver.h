// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual receiver: the mouse's receiver and firmware modelled behind the HidDevice
// interface, with the real receiver's descriptor, identity and capabilities. It echoes
// each command's code after a latency, keeps what the commands write, sends battery
// readings from a script and can be told to fail (see VirtualReceiverConfig).

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event_pump.h"
#include "platform/hid_device.h"
#include "platform/virtual/receiver_firmware.h"
#include "platform/virtual/virtual_receiver_config.h"

namespace quelvard {

class VirtualReceiver : public std::enable_shared_from_this<VirtualReceiver> {
public:
    using OutputReport = std::array<std::uint8_t, 7>;

    VirtualReceiver(EventPump& pump, VirtualReceiverConfig config, HidDeviceInfo info);
    ~VirtualReceiver();
    VirtualReceiver(const VirtualReceiver&) = delete;
    VirtualReceiver& operator=(const VirtualReceiver&) = delete;

    const HidDeviceInfo& Info() const { return info_; }
    bool IsPluggedIn() const { return pluggedIn_; }
    bool IsClaimed() const { return claimedBy_ != nullptr; }
    // Claims the receiver; nullptr when it is claimed already or unplugged. The battery
    // script starts with the first claim.
    std::unique_ptr<HidDevice> Open();
    // Pulls the receiver out: answers not yet sent are lost, the holder and the backend
    // are told at once, and every write fails from now on. Call it from the loop.
    void Unplug();
    // Sends one input report (after the latency), as the firmware could.
    void SendInputReport(std::uint8_t reportId, std::vector<std::uint8_t> data);
    // Called after an unplug (the backend's removal event).
    void SetRemovalHandler(std::function<void()> handler) { onRemoval_ = std::move(handler); }

    const ReceiverFirmware& Firmware() const { return firmware_; }
    // Every output report written, in order.
    const std::vector<OutputReport>& Written() const { return written_; }
    long Acknowledged() const { return acknowledged_; }
    // The first failure to append to the report log (config Log), or empty.
    const std::string& ReportLogError() const { return reportLogError_; }

    class Handle;

private:
    friend class Handle;
    struct Answer {
        std::int64_t Due;
        std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> Reports;
        bool UnplugAfter;
    };
    int Write(std::span<const std::uint8_t> report);
    void Schedule(Answer answer);
    void DeliverDue();
    void Deliver(std::uint8_t reportId, const std::vector<std::uint8_t>& data);
    void BatteryTick();
    void LogReport(const std::string& line);

    EventPump& pump_;
    VirtualReceiverConfig config_;
    HidDeviceInfo info_;
    ReceiverFirmware firmware_;
    bool pluggedIn_ = true;
    Handle* claimedBy_ = nullptr;
    std::vector<OutputReport> written_;
    long commandsReceived_ = 0;
    long acknowledged_ = 0;
    std::deque<Answer> answers_;
    std::unique_ptr<Timer> answerTimer_;
    std::unique_ptr<Timer> batteryTimer_;
    std::size_t batteryNext_ = 0;
    std::function<void()> onRemoval_;
    std::string reportLogError_;
};

}  // namespace quelvard
