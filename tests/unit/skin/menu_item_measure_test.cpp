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

TEST(MenuItemMeasure, BeforeAnyMenuTheSizeIsZero) {
    int width = 50, height = 7;
    MeasureMenuItem(MenuItemSize{}, false, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

}  // namespace
}  // namespace quelvard
