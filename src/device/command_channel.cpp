// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/command_channel.h"

#include <algorithm>

#include "device/battery_monitor.h"
#include "device/device_connection.h"

namespace quelvard {

namespace {
constexpr std::size_t kWriteBufferSize = 128;
}

CommandChannel::CommandChannel(EventPump& pump, DeviceConnection& connection, const RunState& state,
                               BatteryMonitor& battery)
    : pump_(pump),
      connection_(connection),
      state_(state),
      battery_(battery),
      // Its handler only lets it run out: a running timer means "time is not up yet".
      timerDevAck_(pump.CreateTimer([] {}, true)) {}

bool CommandChannel::SendCommand(std::uint8_t code, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                                 std::uint8_t b4, std::uint8_t b5) {
    lastFailure_ = CommandFailure::None;
    if (!connection_.IsMouseConnected()) {
        lastFailure_ = CommandFailure::NoMouse;
        return false;
    }
    lastCommand_ = {code, b1, b2, b3, b4, b5};

    std::array<std::uint8_t, kWriteBufferSize> buffer{};
    buffer[0] = kReceiverReportId;
    std::copy(lastCommand_.begin(), lastCommand_.end(), buffer.begin() + 1);

    timerDevAck_->Stop();
    timerDevAck_->Start(kAckTimeLimitMs);
    ackPending_ = true;

    HidDevice& device = *connection_.CurrentDevice();
    const std::uint64_t generation = connection_.Generation();
    const auto length = static_cast<std::size_t>(
        std::clamp(device.Info().Caps.OutputReportByteLength, 0, static_cast<int>(kWriteBufferSize)));
    const std::span<const std::uint8_t> report(buffer.data(), length);
    const int written = device.WriteOutputReport(report);
    if (written < 0 || static_cast<std::size_t>(written) != length) {
        lastFailure_ = CommandFailure::WriteRefused;
        return false;
    }
    ++commandsWritten_;
    if (trace_ != nullptr) trace_->OutputReportWritten(report);

    pump_.RunUntil([&] {
        return state_.Terminating || !connection_.IsMouseConnected() ||
               connection_.Generation() != generation || !ackPending_ || !timerDevAck_->IsActive();
    });
    // The wait is over either way: a time limit left running would wake the idle loop.
    timerDevAck_->Stop();
    // An echo that came from a receiver taken in the meantime is not this command's.
    const bool replaced = connection_.Generation() != generation;
    if (ackPending_ || replaced) {
        const bool gone = replaced || !connection_.IsMouseConnected();
        lastFailure_ = state_.Terminating ? CommandFailure::Ending
                       : gone             ? CommandFailure::ReceiverGone
                                          : CommandFailure::NoAnswer;
        return false;
    }

    if (NeedsSettle(code)) {
        timerDevAck_->Stop();
        timerDevAck_->Start(kSettleTimeMs);
        pump_.RunUntil([&] {
            return state_.Terminating || !timerDevAck_->IsActive() || connection_.Generation() != generation;
        });
        timerDevAck_->Stop();
        // The receiver went away during the settle (another may have been taken, and
        // written, in the meantime): the caller must not go on with the rest of its write.
        if (connection_.Generation() != generation) {
            lastFailure_ = CommandFailure::ReceiverGone;
            return false;
        }
    }
    return true;
}

void CommandChannel::HidCtrlDeviceData(HidDevice& device, std::uint8_t reportId,
                                       std::span<const std::uint8_t> data) {
    if (!state_.StartupSucceeded || state_.Terminating) return;
    if (&device != connection_.CurrentDevice() || !connection_.IsMouseConnected()) return;
    if (reportId != kReceiverReportId || data.size() != receivedReport_.size()) return;
    std::copy(data.begin(), data.end(), receivedReport_.begin());
    if (trace_ != nullptr) trace_->InputReportAccepted(reportId, receivedReport_);
    ProcessReport();
}

void CommandChannel::ProcessReport() {
    if (receivedReport_[0] == CodeByte(ReceiverCode::BatteryReport)) battery_.HandleBatteryReport(receivedReport_[1]);
    if (receivedReport_[0] == lastCommand_[0]) ackPending_ = false;
}

}  // namespace quelvard
