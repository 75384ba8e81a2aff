// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule by which a profile's device fields are brought into the mouse's ranges.
#include "profiles/profile_ranges.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <gtest/gtest.h>

#include "profiles/profile_store.h"

namespace quelvard {
namespace {

// Report rate keeps only 1, 2, 4 and 8 and turns anything else into 4, not the nearest value: 3
// and 16 both give 4. The other rules cap at their top and floor at 0, so DpiIndex 255 gives 5 and
// -1 gives 0.
TEST(ProfileRanges, EachFieldRule) {
    struct Case {
        const char* field;
        int (*rule)(int);
        int in, out;
    };
    const Case cases[] = {
        {"DpiIndex", DpiIndexInRange, 0, 0},      {"DpiIndex", DpiIndexInRange, 5, 5},
        {"DpiIndex", DpiIndexInRange, 6, 5},      {"DpiIndex", DpiIndexInRange, 255, 5},
        {"DpiIndex", DpiIndexInRange, -1, 0},     {"colour", ColorLevelInRange, 9, 9},
        {"colour", ColorLevelInRange, 10, 9},     {"colour", ColorLevelInRange, 255, 9},
        {"colour", ColorLevelInRange, 0, 0},      {"step", LightStepInRange, 3, 3},
        {"step", LightStepInRange, 4, 3},         {"step", LightStepInRange, 200, 3},
        {"rate", ReportRateInRange, 1, 1},        {"rate", ReportRateInRange, 2, 2},
        {"rate", ReportRateInRange, 4, 4},        {"rate", ReportRateInRange, 8, 8},
        {"rate", ReportRateInRange, 0, 4},        {"rate", ReportRateInRange, 3, 4},
        {"rate", ReportRateInRange, 16, 4},       {"rate", ReportRateInRange, 255, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rule(c.in), c.out) << c.field << " " << c.in;
}

// Factory profiles are already in range, so clamping must return every byte unchanged, padding
// included.
TEST(ProfileRanges, AProfileInRangeIsUnchanged) {
    for (int i = 0; i < kProfileCount; ++i) {
        const TProfile p = FactoryProfile(i);
        const TProfile clamped = ClampToDeviceRanges(p);
        EXPECT_EQ(std::memcmp(&clamped, &p, sizeof p), 0) << i;
    }
}

// Every byte of the record set to fill: the device fields come out in range, every other
// byte as it was.
TEST(ProfileRanges, OnlyTheDeviceFieldsChange) {
    // The fills sit at or above the caps. 0xFF and 0x0A exceed all of them, 0x05 equals the DPI
    // cap and 0x03 the step cap. With 0x05, DpiStage stays 5, BreathSpeed becomes 3 and the
    // colours stay 5.
    for (const int fill : {0xFF, 0x0A, 0x05, 0x03}) {
        SCOPED_TRACE(fill);
        TProfile p;
        std::memset(&p, fill, sizeof p);
        const TProfile c = ClampToDeviceRanges(p);
        const auto upTo = [fill](int highest) { return std::min(fill, highest); };
        EXPECT_EQ(c.ReportRate, 4);  // none of the fills is 1, 2, 4 or 8 (the rate's own cases above)
        EXPECT_EQ(c.DpiStage, upTo(5));
        // Every fill here is nonzero, and each one turns MotionWakeup into 1.
        EXPECT_EQ(c.MotionWakeup, 1);
        EXPECT_EQ(c.BreathMode, 1);  // not 0: breathing
        EXPECT_EQ(c.BreathSpeed, upTo(3));
        EXPECT_EQ(c.LightLevel, upTo(3));
        for (int k = 0; k < 3; ++k) EXPECT_EQ(c.LightColor[k], upTo(9));
        for (const TDpiStage& s : c.DpiStages) {
            EXPECT_EQ(s.Enabled, fill);  // not sent: kept
            EXPECT_EQ(s.DpiIndex, upTo(5));
            for (int k = 0; k < 3; ++k) EXPECT_EQ(s.Color[k], upTo(9));
        }
        const auto* before = reinterpret_cast<const std::uint8_t*>(&p);
        const auto* after = reinterpret_cast<const std::uint8_t*>(&c);
        // Only bytes from ReportRate up to, but not including, PointerSpeed may change. ASSERT
        // stops the loop at the first other offset that differs.
        const std::size_t first = offsetof(TProfile, ReportRate), last = offsetof(TProfile, PointerSpeed);
        for (std::size_t i = 0; i < sizeof p; ++i) {
            if (i >= first && i < last) continue;
            ASSERT_EQ(after[i], before[i]) << "offset " << i;
        }
        // BatteryLowLevel lies outside the clamped range and keeps the fill.
        EXPECT_EQ(c.BatteryLowLevel, fill);
    }
}

}  // namespace
}  // namespace quelvard
