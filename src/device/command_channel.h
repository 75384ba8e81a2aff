// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The acknowledged command channel: one six-byte command at a time in output report 5,
// acknowledged by an input report that echoes the command's code. Waits run the event
// loop, so reports, timers and unplug are handled while a command is outstanding.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "device/run_state.h"
#include "platform/event_pump.h"
#include "platform/hid_device.h"
#include "platform/timer.h"
#include "profiles/receiver_protocol.h"

namespace quelvard {

class BatteryMonitor;
class DeviceConnection;

inline constexpr int kAckTimeLimitMs = 3000;

// Why the last command failed.
enum class CommandFailure {
    None,           // it was acknowledged (and settled)
    NoMouse,        // no mouse was connected: nothing was written
    WriteRefused,   // the receiver did not take the output report (a receiver going away does that)
    NoAnswer,       // written, but no echo came within the time limit
    ReceiverGone,   // the receiver was unplugged or replaced while the command waited
    Ending,         // the application began to end before the echo
};

// Sees every output report written and every input report accepted (--trace).
class ChannelTrace {
public:
    virtual ~ChannelTrace() = default;
    virtual void OutputReportWritten(std::span<const std::uint8_t> report) = 0;
    virtual void InputReportAccepted(std::uint8_t reportId, const DeviceReport& data) = 0;
};

class CommandChannel {
public:
    CommandChannel(EventPump& pump, DeviceConnection& connection, const RunState& state,
                   BatteryMonitor& battery);

    // Writes one command and waits for its echo (at most 3000 ms), then, for the codes
    // that NeedsSettle names, a further 100 ms. False when no mouse is connected, the
    // write fails or is short, no echo comes in time, the held receiver is given up
    // (unplugged, or replaced by another) during the echo's wait or the settle, or the
    // application is ending before the echo.
    bool SendCommand(std::uint8_t code, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                     std::uint8_t b4, std::uint8_t b5);
    bool SendCommand(const DeviceCommand& command) {
        return SendCommand(command[0], command[1], command[2], command[3], command[4], command[5]);
    }

    // The data event of the held device: accepted only after start-up, while not
    // terminating, from the connected current device, with report ID 5 and 5 data bytes.
    void HidCtrlDeviceData(HidDevice& device, std::uint8_t reportId, std::span<const std::uint8_t> data);
    // Battery reports go to the monitor; a report whose code equals LastCommand's code
    // acknowledges it.
    void ProcessReport();

    const DeviceCommand& LastCommand() const { return lastCommand_; }
    // Why the last SendCommand returned false (None after one that returned true).
    CommandFailure LastFailure() const { return lastFailure_; }
    bool AckPending() const { return ackPending_; }
    const DeviceReport& ReceivedReport() const { return receivedReport_; }
    const Timer& TimerDevAck() const { return *timerDevAck_; }
    // Output reports written in full since construction.
    long CommandsWritten() const { return commandsWritten_; }

    void SetTrace(ChannelTrace* trace) { trace_ = trace; }

private:
    EventPump& pump_;
    DeviceConnection& connection_;
    const RunState& state_;
    BatteryMonitor& battery_;
    std::unique_ptr<Timer> timerDevAck_;
    DeviceCommand lastCommand_{};
    bool ackPending_ = false;
    DeviceReport receivedReport_{};
    long commandsWritten_ = 0;
    CommandFailure lastFailure_ = CommandFailure::None;
    ChannelTrace* trace_ = nullptr;
};

}  // namespace quelvard
