// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/menu_item_measure.h"

#include <algorithm>

namespace quelvard {

namespace {
constexpr int kControlMargin = 19;  // the control's width less this is the item width
constexpr int kItemHeight = 19;
}  // namespace

MenuItemSize MenuItemSizeFor(const TRect& controlRect) {
    return MenuItemSize{std::max(controlRect.right - controlRect.left - kControlMargin, kMinimumMenuItemWidth),
                        kItemHeight};
}

void MeasureMenuItem(const MenuItemSize& stored, bool isSeparator, int& width, int& height) {
    width = stored.width;
    if (!isSeparator) height = stored.height;
}

}  // namespace quelvard
