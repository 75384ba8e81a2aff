// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/virtual/virtual_receiver.h"

#include "platform/report_line.h"
#include "platform/virtual/receiver_descriptor.h"

namespace quelvard {

namespace {
// The device's side of the framing, spelled out here like the firmware model's codes
// (receiver_firmware.h): the model does not share the host's protocol header.
constexpr std::uint8_t kReportId = 5;
// Leads each scripted battery report, with the reading in the next byte and three zero bytes after
// it.
constexpr std::uint8_t kBatteryCode = 0x75;
}  // namespace

// Holds a shared owner of the receiver, so the receiver lives as long as any handle does. Open
// makes one only while no handle claims the receiver.
class VirtualReceiver::Handle final : public HidDevice {
public:
    explicit Handle(std::shared_ptr<VirtualReceiver> receiver) : receiver_(std::move(receiver)) {
        receiver_->claimedBy_ = this;
    }
    ~Handle() override {
        // Releasing the claim lets Open hand out a new handle. The check keeps a handle that is
        // not the claimant from clearing another's claim.
        if (receiver_->claimedBy_ == this) receiver_->claimedBy_ = nullptr;
    }
    const HidDeviceInfo& Info() const override { return receiver_->info_; }
    bool IsPluggedIn() const override { return receiver_->pluggedIn_; }
    void SetListener(HidDeviceListener* listener) override { listener_ = listener; }
    // Writes go through the receiver, so a handle kept after an unplug gets -1.
    int WriteOutputReport(std::span<const std::uint8_t> report) override { return receiver_->Write(report); }

    HidDeviceListener* listener_ = nullptr;

private:
    std::shared_ptr<VirtualReceiver> receiver_;
};

VirtualReceiver::VirtualReceiver(EventPump& pump, VirtualReceiverConfig config, HidDeviceInfo info)
    : pump_(pump),
      config_(std::move(config)),
      info_(std::move(info)),
      answerTimer_(pump.CreateTimer([this] { DeliverDue(); }, true)),
      batteryTimer_(pump.CreateTimer([this] { BatteryTick(); }, false)) {}

VirtualReceiver::~VirtualReceiver() = default;

std::unique_ptr<HidDevice> VirtualReceiver::Open() {
    if (!pluggedIn_ || claimedBy_ != nullptr) return nullptr;
    auto handle = std::make_unique<Handle>(shared_from_this());
    // The battery script starts only while readings remain. The IsActive check keeps a second
    // claim from restarting the interval mid-script.
    if (batteryNext_ < config_.Battery.size() && !batteryTimer_->IsActive())
        batteryTimer_->Start(config_.BatteryIntervalMs);
    return handle;
}

void VirtualReceiver::Unplug() {
    if (!pluggedIn_) return;
    auto self = shared_from_this();  // the handlers below may drop the other owners
    pluggedIn_ = false;
    // Queued answers are dropped, not delivered later. Because pluggedIn_ is already false, Write,
    // SendInputReport and DeliverDue do nothing if a handler below calls back in.
    answers_.clear();
    answerTimer_->Stop();
    batteryTimer_->Stop();
    // Reported at once, from the event that pulled it out, as a hang-up on a device node is.
    if (claimedBy_ != nullptr && claimedBy_->listener_ != nullptr) claimedBy_->listener_->OnUnplug(*claimedBy_);
    // The backend hears of the removal only after the holder's OnUnplug.
    if (onRemoval_) onRemoval_();
}

int VirtualReceiver::Write(std::span<const std::uint8_t> report) {
    if (!pluggedIn_) return -1;
    // Logged before the format check, so malformed writes appear in the log too.
    if (config_.Log) LogReport(FormatOutputReportLine(report));
    // Only a 7-byte report that starts with report id 5 is taken. Any other report fails with -1
    // and is neither recorded nor counted.
    if (report.size() != std::tuple_size_v<OutputReport> || report[0] != kReportId) return -1;
    OutputReport bytes;
    std::copy(report.begin(), report.end(), bytes.begin());
    written_.push_back(bytes);
    // Counts every well-formed write, including those the firmware refuses, so SilentAfter and
    // Drop number these.
    ++commandsReceived_;
    std::array<std::uint8_t, 6> command;
    std::copy(bytes.begin() + 1, bytes.end(), command.begin());
    const bool accepted = firmware_.HandleCommand(command);
    // With SilentAfter=2, commands 1 and 2 are answered and 3 onwards are not; SilentAfter=0
    // silences all. With Drop=3, only the third is silent.
    const bool silent = (config_.SilentAfter >= 0 && commandsReceived_ > config_.SilentAfter) ||
                        commandsReceived_ == config_.Drop;
    if (accepted && !silent) {
        ++acknowledged_;
        // Compared with the running count of acknowledgements. With UnplugAfter=1, the receiver
        // unplugs right after delivering the first answer. The value -1 never matches, because the
        // count is at least 1 here.
        Answer answer{pump_.Now() + config_.LatencyMs, {}, acknowledged_ == config_.UnplugAfter};
        if (config_.Junk) {
            // Each would acknowledge the command if it were taken.
            answer.Reports.push_back({4, {command[0], 0, 0, 0, 0}});
            answer.Reports.push_back({kReportId, {command[0], 0, 0, 0}});
            answer.Reports.push_back({kReportId, {command[0], 0, 0, 0, 0, 0}});
        }
        answer.Reports.push_back({kReportId, {command[0], 0, 0, 0, 0}});
        Schedule(std::move(answer));
    }
    // Reports the whole size written even when the firmware refuses the command or the answer is
    // silenced.
    return static_cast<int>(report.size());
}

void VirtualReceiver::SendInputReport(std::uint8_t reportId, std::vector<std::uint8_t> data) {
    if (!pluggedIn_) return;
    Answer answer{pump_.Now() + config_.LatencyMs, {}, false};
    answer.Reports.push_back({reportId, std::move(data)});
    Schedule(std::move(answer));
}

// Every answer is due at Now plus the same latency, so arrival order is also due order. The timer
// only ever needs the front's due time.
void VirtualReceiver::Schedule(Answer answer) {
    answers_.push_back(std::move(answer));
    // An active timer already targets the front. DeliverDue rearms it for whatever remains.
    if (!answerTimer_->IsActive())
        answerTimer_->Start(static_cast<int>(std::max<std::int64_t>(answers_.front().Due - pump_.Now(), 0)));
}

void VirtualReceiver::DeliverDue() {
    auto self = shared_from_this();  // a handler below may drop the last other owner
    while (!answers_.empty() && answers_.front().Due <= pump_.Now() && pluggedIn_) {
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        for (const auto& [id, data] : answer.Reports) {
            // A listener may unplug the receiver while handling a report. The rest of that answer
            // is then not delivered.
            if (!pluggedIn_) break;
            Deliver(id, data);
        }
        // The unplug comes after the answer's reports, so the holder sees the acknowledgement
        // first.
        if (answer.UnplugAfter) Unplug();
    }
    // Rearms for the next answer that is not yet due.
    if (!answers_.empty() && pluggedIn_ && !answerTimer_->IsActive())
        answerTimer_->Start(static_cast<int>(std::max<std::int64_t>(answers_.front().Due - pump_.Now(), 0)));
}

void VirtualReceiver::Deliver(std::uint8_t reportId, const std::vector<std::uint8_t>& data) {
    if (config_.Log) LogReport(FormatInputReportLine(reportId, data));
    // With no claimant or no listener, the report is logged and then dropped.
    if (claimedBy_ != nullptr && claimedBy_->listener_ != nullptr)
        claimedBy_->listener_->OnInputReport(*claimedBy_, reportId, data);
}

void VirtualReceiver::BatteryTick() {
    // Covers a tick that arrives after the script has run out.
    if (batteryNext_ >= config_.Battery.size()) {
        batteryTimer_->Stop();
        return;
    }
    const std::uint8_t reading = config_.Battery[batteryNext_++];
    // Stops right after the last reading, so no empty tick follows. The reading goes out at once
    // rather than through the answer queue, so LatencyMs does not apply.
    if (batteryNext_ >= config_.Battery.size()) batteryTimer_->Stop();
    Deliver(kReportId, {kBatteryCode, reading, 0, 0, 0});
}

void VirtualReceiver::LogReport(const std::string& line) {
    // Later lines are still tried: a full disk may have room again.
    const std::string error = config_.Log->AppendLine(line);
    // Only the first error is kept; later failures are not recorded.
    if (!error.empty() && reportLogError_.empty()) reportLogError_ = "log: " + error;
}

}  // namespace quelvard
