// SPDX-License-Identifier: GPL-3.0-or-later
// The ADV page's positions and values, and the page shown from the profile.

#include "ui/main_window/adv_page_refresh.h"

#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace quelvard::testing {
namespace {

// `PointerSpeedPosition` puts speed 10 (and also 9 and 11) at position 0 and clamps the result to
// -5..5: for example 12 gives 1, 19 gives 4 and 3 gives -3. `PointerSpeedOfPosition` goes back as
// 10 plus 2 per step, clamped to 1..20: 4 gives 18, -4 gives 2 and -5 gives 1.
TEST(AdvPositionTest, PointerSpeed) {
    const std::pair<int, int> toPosition[] = {{-3, -5}, {1, -5}, {3, -3}, {9, 0}, {10, 0}, {11, 0},
                                              {12, 1},  {19, 4}, {20, 5}, {200, 5}};
    for (const auto& [speed, position] : toPosition) EXPECT_EQ(PointerSpeedPosition(speed), position) << speed;
    const std::pair<int, int> toSpeed[] = {{-9, 1}, {-5, 1}, {-4, 2}, {0, 10}, {4, 18}, {5, 20}, {7, 20}};
    for (const auto& [position, speed] : toSpeed) EXPECT_EQ(PointerSpeedOfPosition(position), speed) << position;
}

// The time maps onto positions 0..10 in steps of 70 ms from 200 ms: 270 gives 1, 550 gives 5 and
// 899 gives 9. The way back is 200 + 70 × position, clamped to 200..900: 9 gives 830.
TEST(AdvPositionTest, DoubleClickTime) {
    const std::pair<int, int> toPosition[] = {{0, 0}, {200, 0}, {260, 0}, {270, 1}, {550, 5}, {899, 9}, {900, 10}, {5000, 10}};
    for (const auto& [ms, position] : toPosition) EXPECT_EQ(DoubleClickPosition(ms), position) << ms;
    const std::pair<int, int> toTime[] = {{-1, 200}, {0, 200}, {5, 550}, {9, 830}, {10, 900}, {11, 900}};
    for (const auto& [position, ms] : toTime) EXPECT_EQ(DoubleClickTimeOfPosition(position), ms) << position;
}

// Speed 18 is shown at position 4 and 550 ms at position 5 on both twins. Scroll lines and trails
// are shown as they are stored. `ScrollOnePage` picks one of the two scroll radios.
TEST_F(MainWindowTest, AdvPageShowsThePointerSettings) {
    Build();
    TProfile& p = store.Current();
    p.EnhancePointerPrecision = 1;
    p.PointerSpeed = 18;
    p.DoubleClickTime = 550;
    p.ScrollOnePage = 1;
    p.ScrollLines = 7;
    p.PointerTrailsOn = 1;
    p.PointerTrails = 4;
    window->RefreshPages();
    TSkin& page = Surface(kAdvPage);
    EXPECT_TRUE(page.GetControlChecked("Enhance pointer precision"));
    EXPECT_EQ(page.FindControl("Spin Pointer Speed")->SpinValue, 4);
    EXPECT_EQ(page.FindControl("Slider Pointer Speed")->SliderValue, 4);
    EXPECT_EQ(page.FindControl("Spin Double Click Speed")->SpinValue, 5);
    EXPECT_EQ(page.FindControl("Slider Double Click Speed")->SliderValue, 5);
    EXPECT_TRUE(page.GetControlChecked("Radio one page"));
    EXPECT_FALSE(page.GetControlChecked("Radio scrollspeed_ON_OFF"));
    EXPECT_EQ(page.FindControl("Spin scroll speed")->SpinValue, 7);
    EXPECT_EQ(page.FindControl("Scroll speed")->SliderValue, 7);
    EXPECT_TRUE(page.GetControlChecked("Display Pointer Trails"));
    EXPECT_EQ(page.FindControl("Slider Pointer Visibility")->SliderValue, 4);

    p.EnhancePointerPrecision = 0;
    p.ScrollOnePage = 0;
    p.PointerTrailsOn = 0;
    window->RefreshPages();
    EXPECT_FALSE(page.GetControlChecked("Enhance pointer precision"));
    EXPECT_TRUE(page.GetControlChecked("Radio scrollspeed_ON_OFF"));
    EXPECT_FALSE(page.GetControlChecked("Display Pointer Trails"));
}

}  // namespace
}  // namespace quelvard::testing
