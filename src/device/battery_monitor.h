// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mouse's battery reports turned into the battery display: readings averaged over the
// last sixteen, 0 = charging (an animation of seven frames while charging reports keep
// coming), 255 while charging = charged.
//
//   state        BatteryLevel        samples     animation   image index
//   no reading   -1                  none        off         0 BatteryStateNone
//   reading      average of samples  1..16       off         1..7 by level
//   charging     as it was           as it was   on          the frame, 1..7
//   full         BatteryMaxLevel     none        off         7 BatteryState6
//
// A report's reading b; valid = BatteryValidMin <= b <= BatteryValidMax (0..249 by default).
//
//   from           event                          to           what happens
//   any            b = 0                          charging     ChargeTicks 0; frame 1 if it was off
//   charging       b = 255                        full         animation off, samples dropped
//   not charging   valid b, not 0                 reading      b joins the samples (16: oldest out)
//   charging       valid b, not 0 or 255          charging     b joins the samples, behind the frames
//   any            any other b                    (same)       nothing (250..254; 255 if not charging)
//   charging       tick 1..3 after the last 0     charging     next frame (after 7: 1)
//   charging       tick 4 after the last 0        no reading   animation off, level -1, samples dropped
//   any            connection (DeviceConnection)  no reading   animation off, level -1, samples dropped
//   any            disconnection                  (by level)   animation off; level and samples kept

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/configuration.h"
#include "device/device_observers.h"
#include "platform/event_pump.h"
#include "platform/timer.h"
#include "profiles/profile_store.h"

namespace quelvard {

inline constexpr int kBatterySampleCount = 16;
inline constexpr int kChargerIntervalMs = 750;
inline constexpr int kChargerFrameCount = 7;

class BatteryMonitor {
public:
    BatteryMonitor(EventPump& pump, const Configuration& config, const ProfileStore& store);

    void SetObserver(BatteryObserver* observer) { observer_ = observer; }

    // One battery report with reading b (0..255).
    void HandleBatteryReport(std::uint8_t reading);
    // No reading: BatteryLevel -1 and no samples.
    void ResetBatteryReading();
    // ChargeTicks = 0; a change of the animation's running state starts it at frame 1.
    void SetChargingAnimation(bool on);
    void TimerBatteryChargerTimer();
    void ShowBattery();

    int BatteryLevel() const { return batteryLevel_; }
    bool IsCharging() const { return timerBatteryCharger_->IsActive(); }
    int Frame() const { return frame_; }  // the timer's Tag, 1..7
    int ChargeTicks() const { return chargeTicks_; }
    int SampleCount() const { return sampleCount_; }
    // Index 0..7 of the battery bitmap for the present state.
    int BatteryImageIndex() const;
    std::string_view BatteryImageName() const;
    // The progress bar's low mark: 5, 10, ... 30 percent from the profile's BatteryLowLevel.
    int LowMarkPercent() const;
    int BatteryMinLevel() const { return config_.BatteryMinLevel; }
    int BatteryMaxLevel() const { return config_.BatteryMaxLevel; }

private:
    int AddSample(int reading);

    const Configuration& config_;
    const ProfileStore& store_;
    BatteryObserver* observer_ = nullptr;
    std::unique_ptr<Timer> timerBatteryCharger_;
    int batteryLevel_ = -1;
    std::array<std::uint16_t, kBatterySampleCount> samples_{};
    int sampleCount_ = 0;
    int frame_ = 1;
    int chargeTicks_ = 0;
};

// The bitmap file name of an index (0..7; any other index gives index 0's name).
std::string_view BatteryImageFileName(int index);

}  // namespace quelvard
