// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "skin/menu_item_measure.h"

namespace quelvard {
namespace {

TEST(MenuItemMeasure, ItemsTakeTheControlsWidthLessNineteenAndTextItemsNineteenHigh) {
    const MenuItemSize size = MenuItemSizeFor(TRect{10, 0, 130, 20});  // a control 120 wide
    int width = 50, height = 7;
    MeasureMenuItem(size, false, width, height);
    EXPECT_EQ(width, 101);
    EXPECT_EQ(height, 19);
    width = 50, height = 7;
    MeasureMenuItem(size, true, width, height);  // a separator keeps the proposed height
    EXPECT_EQ(width, 101);
    EXPECT_EQ(height, 7);
}

// A control too narrow to leave an item of some width gives items of the minimum width;
// from there on the items follow the control.
TEST(MenuItemMeasure, NarrowControlsGiveItemsOfTheMinimumWidth) {
    const std::pair<int, int> cases[] = {
        // control width, item width
        {120, 101}, {80, 61}, {79, 60}, {78, 60}, {20, 60}, {19, 60}, {10, 60}, {1, 60}, {0, 60}, {-5, 60},
    };
    for (const auto& [control, item] : cases) {
        const MenuItemSize size = MenuItemSizeFor(TRect{30, 5, 30 + control, 25});
        EXPECT_EQ(size.width, item) << control;
        EXPECT_EQ(size.height, 19) << control;
    }
}

TEST(MenuItemMeasure, BeforeAnyMenuTheSizeIsZero) {
    int width = 50, height = 7;
    MeasureMenuItem(MenuItemSize{}, false, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

}  // namespace
}  // namespace quelvard
