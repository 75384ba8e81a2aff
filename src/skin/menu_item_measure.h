// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The size of the items of a popup menu opened under a skinned control: as wide as the
// control less 19 pixels, every text item 19 pixels high, so the menu lines up with it.
// A control too narrow for that (19 pixels or less would give items of no width, which a
// menu shows as an empty strip) gives items of a fixed minimum width instead: the menu then
// reaches past the control's right edge, but its captions can be read.

#include "skin/hit_area.h"

namespace quelvard {

// The narrowest item: room for a caption of about eight Latin or four Chinese characters
// beside the menu's text insets.
inline constexpr int kMinimumMenuItemWidth = 60;

struct MenuItemSize {
    int width = 0;   // 0 until the first menu is opened under a control
    int height = 0;
};

// Remembers the item size for a menu about to open under a control with this rectangle:
// the control's width less 19, at least kMinimumMenuItemWidth.
MenuItemSize MenuItemSizeFor(const TRect& controlRect);

// MeasureMenuItem: every item takes the stored width; a text item (not a separator) takes
// the stored height, a separator keeps the height the platform proposed.
void MeasureMenuItem(const MenuItemSize& stored, bool isSeparator, int& width, int& height);

}  // namespace quelvard
