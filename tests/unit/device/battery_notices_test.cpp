// SPDX-License-Identifier: GPL-3.0-or-later
// Battery notices: sequences of battery reports through the real monitor (on the fake clock)
// and the notices they give, the decision on bare states, and the low level agreeing with
// the battery bar's low colour.
#include "device/battery_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/battery_monitor.h"
#include "device/battery_notice_observer.h"
#include "platform/fake/fake_event_pump.h"
#include "skin/progress_control.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

std::string Describe(const BatteryNotice& n) {
    switch (n.Kind) {
        case BatteryNoticeKind::Low:
            return "Low " + std::to_string(n.Percent);
        case BatteryNoticeKind::Charged:
            return "Charged";
        case BatteryNoticeKind::None:
            break;
    }
    return "None";
}

// The monitor on a scale where a reading is its percentage (empty 0, full 100), so that the
// tables read in percent. The display is a recorder that must still see every call.
class BatteryNoticeSequence : public ::testing::Test {
protected:
    struct Display : BatteryObserver {
        int Shown = 0, Reports = 0, Ticks = 0;
        void ShowBattery(const BatteryMonitor&) override { ++Shown; }
        void BatteryReportHandled(const BatteryMonitor&, int) override { ++Reports; }
        void ChargerTick(const BatteryMonitor&) override { ++Ticks; }
    };

    BatteryNoticeSequence()
        : store(AppPaths::Portable(dir.path())), monitor(pump, config, store),
          observer(&display, [this](const BatteryNotice& n) { notices.push_back(Describe(n)); }) {
        config.BatteryMinLevel = 0;
        config.BatteryMaxLevel = 100;
        store.ResetProfiles(-1);  // BatteryLowLevel 2: the mark is 15 %
        monitor.SetObserver(&observer);
    }

    // Steps: a number is a battery report with that reading; "+MS" lets time pass;
    // "connect" is what a new connection does to the monitor; "mark=P" sets the current
    // profile's low mark to P percent.
    void Run(const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            if (step == "connect") {
                monitor.SetChargingAnimation(false);
                monitor.ResetBatteryReading();
                monitor.ShowBattery();
            } else if (step.starts_with("+")) {
                pump.Advance(std::stoi(step.substr(1)));
            } else if (step.starts_with("mark=")) {
                store.Current().BatteryLowLevel = static_cast<std::uint8_t>(std::stoi(step.substr(5)) / 5 - 1);
            } else {
                monitor.HandleBatteryReport(static_cast<std::uint8_t>(std::stoi(step)));
            }
        }
    }

    test::TempDir dir;
    Configuration config;
    ProfileStore store;
    FakeEventPump pump;
    BatteryMonitor monitor;
    Display display;
    std::vector<std::string> notices;
    BatteryNoticeObserver observer;
};

TEST_F(BatteryNoticeSequence, OneNoticePerCrossingAndOnePerFullCharge) {
    struct Case {
        const char* Name;
        std::vector<std::string> Steps;
        std::vector<std::string> Notices;
    };
    // The level is the average of the readings so far (up to sixteen), rounded down.
    const Case cases[] = {
        {"above the mark", {"50", "16", "30"}, {}},
        {"falling to the mark (16, 15, 13, 12)", {"16", "14", "10", "10"}, {"Low 15"}},
        {"staying low is one notice (10, 11, 12, 12, 13)", {"10", "12", "15", "14", "15"}, {"Low 10"}},
        {"a rise above the mark and a new fall (10, 25, 18, 15)", {"10", "40", "5", "5"}, {"Low 10", "Low 15"}},
        {"a rise to the mark is no rise (10, 12, 15, 12)", {"10", "15", "20", "4"}, {"Low 10"}},
        {"charging, then full: charged, and a new fall is told", {"10", "0", "255", "10"}, {"Low 10", "Charged", "Low 10"}},
        {"charged without a low level before", {"50", "0", "0", "+750", "255"}, {"Charged"}},
        {"readings while charging are no fall", {"50", "0", "5", "5", "255"}, {"Charged"}},
        {"charging reports that stop re-arm, no charged notice", {"10", "0", "+3000", "10"}, {"Low 10", "Low 10"}},
        {"a full reading without charging is no charge", {"50", "255", "100"}, {}},
        {"a second charged report after full", {"50", "0", "255", "255"}, {"Charged"}},
        {"a new connection keeps a low level told", {"10", "connect", "10", "12"}, {"Low 10"}},
        {"a new connection while charging: no charged notice later", {"50", "0", "connect", "255"}, {}},
        {"readings outside the valid range", {"250", "254", "255"}, {}},
        {"the profile's mark: 30 %", {"mark=30", "40", "20"}, {"Low 30"}},
        {"the profile's mark: 5 % (20, 13, 10, 8)", {"mark=5", "20", "6", "4", "3"}, {}},
        {"a lower mark under the level re-arms", {"10", "mark=5", "10", "mark=15", "10"}, {"Low 10", "Low 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        monitor.SetChargingAnimation(false);
        monitor.ResetBatteryReading();
        store.ResetProfiles(-1);
        notices.clear();
        // A fresh decision for each case, as at the application's start.
        observer = BatteryNoticeObserver(&display, [this](const BatteryNotice& n) { notices.push_back(Describe(n)); });
        Run(c.Steps);
        EXPECT_EQ(notices, c.Notices);
    }
}

TEST_F(BatteryNoticeSequence, TheDisplaySeesEveryCall) {
    Run({"50", "0", "+750", "255", "250"});
    EXPECT_EQ(display.Reports, 4);
    EXPECT_EQ(display.Ticks, 1);
    EXPECT_EQ(display.Shown, 1 + 1 + 1);  // the reading, the tick, full
}

TEST(BatteryNotices, DecisionOnStates) {
    using P = BatteryPhase;
    struct Step {
        BatteryPhase Phase;
        int Level;
        int Mark;
        const char* Notice;
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
    };
    // Levels on a 200..250 scale: 205 is 10 %, 207 14 %, 208 16 %.
    const Case cases[] = {
        {"low once", {{P::Reading, 205, 15, "Low 10"}, {P::Reading, 205, 15, "None"}, {P::Reading, 201, 15, "None"}}},
        {"exactly at the mark", {{P::Reading, 207, 14, "Low 14"}}},
        {"just above the mark", {{P::Reading, 208, 15, "None"}}},
        {"below the empty level", {{P::Reading, 0, 5, "Low 0"}}},
        {"no reading neither warns nor re-arms",
         {{P::Reading, 205, 15, "Low 10"}, {P::NoReading, -1, 15, "None"}, {P::Reading, 205, 15, "None"}}},
        {"full after no reading is no charge", {{P::NoReading, -1, 15, "None"}, {P::Full, 250, 15, "None"}}},
        {"full straight after charging",
         {{P::Charging, 205, 15, "None"}, {P::Full, 250, 15, "Charged"}, {P::Full, 250, 15, "None"}}},
        {"charging re-arms", {{P::Reading, 205, 15, "Low 10"}, {P::Charging, 205, 15, "None"}, {P::Reading, 205, 15, "Low 10"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BatteryNotices notices;
        for (const Step& s : c.Steps) {
            EXPECT_EQ(Describe(notices.Update({s.Phase, s.Level, 200, 250, s.Mark})), s.Notice) << s.Level;
        }
    }
}

// Over the default calibration (212..255) and every mark a profile can give, a level is
// low exactly when the battery bar fills with its low picture (fill percentage at or below
// the mark), and the notice names the percentage the bar's caption shows.
TEST(BatteryNotices, LowExactlyWhenTheBarShowsLow) {
    for (int mark = 5; mark <= 30; mark += 5) {
        for (int level = 200; level <= 255; ++level) {
            TSkinButton bar("Battery", THitArea{});
            bar.ProgressMin = 212;
            bar.ProgressMax = 255;
            bar.ProgressValue = level;
            bar.ProgressShowsText = true;
            bar.ProgressMark = mark;
            BatteryNotices notices;
            const BatteryNotice n = notices.Update({BatteryPhase::Reading, level, 212, 255, mark});
            const bool barLow = !(bar.ProgressMark < ProgressFillPercent(bar));
            ASSERT_EQ(n.Kind == BatteryNoticeKind::Low, barLow) << "level " << level << " mark " << mark;
            if (barLow) {
                const std::u16string caption = ProgressCaption(bar);
                ASSERT_EQ(std::to_string(n.Percent) + "%", std::string(caption.begin(), caption.end()));
            }
        }
    }
}

}  // namespace
}  // namespace quelvard
