// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/battery_monitor.h"

#include <algorithm>
#include <numeric>

namespace quelvard {

namespace {
constexpr std::array<std::string_view, 8> kBatteryImages = {
    "BatteryStateNone.bmp", "BatteryState0.bmp", "BatteryState1.bmp", "BatteryState2.bmp",
    "BatteryState3.bmp",    "BatteryState4.bmp", "BatteryState5.bmp", "BatteryState6.bmp",
};
constexpr std::uint8_t kChargingReading = 0;
constexpr std::uint8_t kChargedReading = 255;
}  // namespace

std::string_view BatteryImageFileName(int index) {
    if (index < 0 || index >= static_cast<int>(kBatteryImages.size())) index = 0;
    return kBatteryImages[static_cast<std::size_t>(index)];
}

BatteryMonitor::BatteryMonitor(EventPump& pump, const Configuration& config, const ProfileStore& store)
    : config_(config),
      store_(store),
      timerBatteryCharger_(pump.CreateTimer([this] { TimerBatteryChargerTimer(); }, false)) {}

void BatteryMonitor::HandleBatteryReport(std::uint8_t reading) {
    // Checked first: 0 lies in the default valid range, so in any other order it would be averaged
    // as a level.
    if (reading == kChargingReading) {
        SetChargingAnimation(true);
    } else if (IsCharging() && reading == kChargedReading) {
        SetChargingAnimation(false);
        ResetBatteryReading();
        batteryLevel_ = config_.BatteryMaxLevel;
        ShowBattery();
    } else if (reading >= config_.BatteryValidMin && reading <= config_.BatteryValidMax) {
        batteryLevel_ = AddSample(reading);
        ShowBattery();
    }
    if (observer_ != nullptr) observer_->BatteryReportHandled(*this, reading);
}

int BatteryMonitor::AddSample(int reading) {
    // The array fills from the front up to sixteen, then the oldest slides out; the level is the
    // integer mean of the filled part, e.g. 100, 101, 103 give 101.
    if (sampleCount_ < kBatterySampleCount) {
        samples_[static_cast<std::size_t>(sampleCount_++)] = static_cast<std::uint16_t>(reading);
    } else {
        std::shift_left(samples_.begin(), samples_.end(), 1);
        samples_.back() = static_cast<std::uint16_t>(reading);
    }
    const int sum = std::accumulate(samples_.begin(), samples_.begin() + sampleCount_, 0);
    return sum / sampleCount_;
}

void BatteryMonitor::ResetBatteryReading() {
    batteryLevel_ = -1;
    sampleCount_ = 0;
    samples_.fill(0);
}

void BatteryMonitor::SetChargingAnimation(bool on) {
    // Each charging report resets the tick count, which keeps the animation running while such
    // reports keep coming; the frame restarts at 1 only when the running state actually changes.
    chargeTicks_ = 0;
    if (timerBatteryCharger_->IsActive() == on) return;
    frame_ = 1;
    if (on) {
        timerBatteryCharger_->Start(kChargerIntervalMs);
    } else {
        timerBatteryCharger_->Stop();
    }
}

void BatteryMonitor::TimerBatteryChargerTimer() {
    ++chargeTicks_;
    // With the 750 ms interval, 2000 / 750 + 1 is 3, so the fourth tick since the last charging
    // report ends the animation and clears the reading.
    if (chargeTicks_ > 2000 / timerBatteryCharger_->Interval() + 1) {
        timerBatteryCharger_->Stop();
        chargeTicks_ = 0;
        ResetBatteryReading();
    } else {
        frame_ = frame_ >= kChargerFrameCount ? 1 : frame_ + 1;
    }
    ShowBattery();
    if (observer_ != nullptr) observer_->ChargerTick(*this);
}

int BatteryMonitor::BatteryImageIndex() const {
    if (IsCharging()) return frame_;
    const int minLevel = config_.BatteryMinLevel;
    const int maxLevel = config_.BatteryMaxLevel;
    // No reading and the two ends come first, so the division below sees a level strictly inside a
    // nonzero range.
    if (batteryLevel_ < 0) return 0;
    if (batteryLevel_ <= minLevel) return 1;
    if (batteryLevel_ >= maxLevel) return 7;
    // Single precision, as the display has always computed it.
    const float r = static_cast<float>(batteryLevel_ - minLevel) / static_cast<float>(maxLevel - minLevel);
    // The first k with k / 7 above r: for 0..249, level 100 gives r near 0.40 and index 3.
    for (int k = 1; k <= 6; ++k) {
        if (static_cast<float>(k) / 7.0f > r) return k;
    }
    return 7;
}

std::string_view BatteryMonitor::BatteryImageName() const { return BatteryImageFileName(BatteryImageIndex()); }

int BatteryMonitor::LowMarkPercent() const {
    // BatteryLowLevel capped at 5 maps 0..5 to 5, 10, ... 30, as (m + 1) * 5.
    const int m = std::min<int>(store_.Current().BatteryLowLevel, 5);
    return (m * 30 + 30) / 6;
}

void BatteryMonitor::ShowBattery() {
    if (observer_ != nullptr) observer_->ShowBattery(*this);
}

}  // namespace quelvard
