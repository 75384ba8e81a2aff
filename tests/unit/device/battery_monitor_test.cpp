// SPDX-License-Identifier: GPL-3.0-or-later
// The battery monitor on the fake clock: average of sixteen, valid range, charging
// animation, charged, bitmaps and the low mark.
#include "device/battery_monitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_event_pump.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

// Records each ShowBattery call as "level image" and counts the report and charger-tick callbacks,
// so a test can compare the whole sequence of shown states.
struct ShownLog : BatteryObserver {
    std::vector<std::string> Shown;
    int Reports = 0;
    int Ticks = 0;
    void ShowBattery(const BatteryMonitor& m) override {
        Shown.push_back(std::to_string(m.BatteryLevel()) + " " + std::string(m.BatteryImageName()));
    }
    void BatteryReportHandled(const BatteryMonitor&, int) override { ++Reports; }
    void ChargerTick(const BatteryMonitor&) override { ++Ticks; }
};

class BatteryMonitorTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so dir exists before store takes its path, and
    // pump, config and store exist before monitor; the 212..255 calibration is set in the body,
    // after the monitor is built.
    BatteryMonitorTest() : store(AppPaths::Portable(dir.path())), monitor(pump, config, store) {
        config.BatteryMinLevel = 212;
        config.BatteryMaxLevel = 255;
        store.ResetProfiles(-1);
        monitor.SetObserver(&log);
    }
    test::TempDir dir;
    Configuration config;
    ProfileStore store;
    FakeEventPump pump;
    BatteryMonitor monitor;
    ShownLog log;
};

// The shown level is the running average rounded down: 230, then (230+232)/2 = 231, then
// (230+232+234)/3 = 232.
TEST_F(BatteryMonitorTest, AverageOfTheReadings) {
    monitor.HandleBatteryReport(230);
    monitor.HandleBatteryReport(232);
    monitor.HandleBatteryReport(234);
    EXPECT_EQ(log.Shown, (std::vector<std::string>{"230 BatteryState2.bmp", "231 BatteryState3.bmp",
                                                   "232 BatteryState3.bmp"}));
    // After 232 the shown name is BatteryState3 but the index is 4: with r = 20/43 ≈ 0.47, the
    // first k with k/7 > r is 4.
    EXPECT_EQ(monitor.BatteryImageIndex(), 4);
}

// Sixteen readings give (100 + 15*200)/16 = 193; the seventeenth pushes out the 100, so the
// average becomes 200 and the count stays at 16.
TEST_F(BatteryMonitorTest, SeventeenthReadingDropsTheFirst) {
    monitor.HandleBatteryReport(100);
    for (int i = 0; i < 15; ++i) monitor.HandleBatteryReport(200);
    EXPECT_EQ(monitor.BatteryLevel(), (100 + 15 * 200) / 16);
    monitor.HandleBatteryReport(200);
    EXPECT_EQ(monitor.BatteryLevel(), 200);
    EXPECT_EQ(monitor.SampleCount(), 16);
}

// Each of these readings still reaches BatteryReportHandled, but none is averaged or shown, so the
// level stays at -1 with the None image.
TEST_F(BatteryMonitorTest, ReadingsOutsideTheValidRangeAreDropped) {
    for (int b : {250, 251, 254, 255}) monitor.HandleBatteryReport(static_cast<std::uint8_t>(b));
    EXPECT_EQ(monitor.BatteryLevel(), -1);
    EXPECT_TRUE(log.Shown.empty());
    EXPECT_EQ(log.Reports, 4);
    EXPECT_EQ(monitor.BatteryImageName(), "BatteryStateNone.bmp");
}

TEST_F(BatteryMonitorTest, ImageIndexSplitsTheRangeInSevenths) {
    struct Case {
        int Reading;
        const char* Image;
    };
    // r = (level - 212) / 43; the index is the first k with k/7 > r.
    const Case cases[] = {{1, "BatteryState0.bmp"},   {212, "BatteryState0.bmp"}, {213, "BatteryState0.bmp"},
                          {218, "BatteryState0.bmp"}, {219, "BatteryState1.bmp"}, {237, "BatteryState4.bmp"},
                          {248, "BatteryState5.bmp"}, {249, "BatteryState6.bmp"}};
    // Worked with the formula above: 230 gives r ≈ 0.42 and k = 3, image 2; 249 gives r ≈ 0.86 and
    // k = 7, image 6; reading 1 gives a negative r and still shows BatteryState0.
    for (const Case& c : cases) {
        // Each case starts from an empty average, so its single reading is the level.
        monitor.ResetBatteryReading();
        monitor.HandleBatteryReport(static_cast<std::uint8_t>(c.Reading));
        EXPECT_EQ(monitor.BatteryImageName(), c.Image) << c.Reading;
    }
}

// A reading of 0 switches charging on without showing anything; without further reports the
// animation runs three frames at the old level, and on the fourth tick it ends, resetting the
// level to -1 with the None image.
TEST_F(BatteryMonitorTest, ChargingWithoutFurtherReportsStopsAtTheFourthTick) {
    monitor.HandleBatteryReport(230);
    log.Shown.clear();
    monitor.HandleBatteryReport(0);
    EXPECT_TRUE(monitor.IsCharging());
    EXPECT_TRUE(log.Shown.empty());  // the charging report itself shows nothing
    // 3000 ms on the fake clock is four 750 ms animation ticks.
    pump.Advance(3000);
    EXPECT_EQ(log.Shown, (std::vector<std::string>{"230 BatteryState1.bmp", "230 BatteryState2.bmp",
                                                   "230 BatteryState3.bmp", "-1 BatteryStateNone.bmp"}));
    EXPECT_FALSE(monitor.IsCharging());
    // Once charging has ended no more ticks arrive, so the count stays at four.
    pump.Advance(3000);
    EXPECT_EQ(log.Ticks, 4);
}

// A zero report every 1000 ms keeps charging alive; the frame, sampled every 750 ms, runs 2 to 7
// and wraps to 1.
TEST_F(BatteryMonitorTest, ChargingReportsEverySecondCycleAllFrames) {
    auto charger = pump.CreateTimer([&] { monitor.HandleBatteryReport(0); }, false);
    monitor.HandleBatteryReport(0);
    charger->Start(1000);
    std::vector<int> frames;
    for (int i = 0; i < 9; ++i) {
        pump.Advance(750);
        frames.push_back(monitor.Frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2, 3}));
    EXPECT_TRUE(monitor.IsCharging());
}

// A full reading after charging ends charging, sets the level to 255 with no samples and shows
// BatteryState6; the next ordinary reading starts a fresh average.
TEST_F(BatteryMonitorTest, ChargedAfterChargingShowsFull) {
    monitor.HandleBatteryReport(230);
    monitor.HandleBatteryReport(0);
    monitor.HandleBatteryReport(255);
    EXPECT_FALSE(monitor.IsCharging());
    EXPECT_EQ(monitor.BatteryLevel(), 255);
    EXPECT_EQ(monitor.SampleCount(), 0);
    EXPECT_EQ(log.Shown.back(), "255 BatteryState6.bmp");
    monitor.HandleBatteryReport(220);  // a new average starts
    EXPECT_EQ(monitor.BatteryLevel(), 220);
}

TEST_F(BatteryMonitorTest, LowMarkFromTheProfile) {
    // BatteryLowLevel 0 to 5 gives 5 to 30 percent in steps of five; the out-of-range 200 gives
    // 30.
    const int marks[] = {5, 10, 15, 20, 25, 30, 30};
    for (int level = 0; level < 7; ++level) {
        store.Current().BatteryLowLevel = static_cast<std::uint8_t>(level == 6 ? 200 : level);
        EXPECT_EQ(monitor.LowMarkPercent(), marks[level]) << level;
    }
    // An image index past the seven states gives the None file name.
    EXPECT_EQ(BatteryImageFileName(8), "BatteryStateNone.bmp");
}

}  // namespace
}  // namespace quelvard
