#include "skin/menu_item_measure.h"

namespace quelvard {

MenuItemSize MenuItemSizeFor(const TRect& controlRect) {
    return MenuItemSize{controlRect.right - controlRect.left - 19, 19};
}

void MeasureMenuItem(const MenuItemSize& stored, bool isSeparator, int& width, int& height) {
    width = stored.width;
    if (!isSeparator) height = stored.height;
}

}  // namespace quelvard
