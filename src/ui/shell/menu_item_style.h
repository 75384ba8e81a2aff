// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look of the popup menus that open under a skinned control (the button-function menu,
// the language menu, the dialogs' choice menus) and of the macro manager's event menu:
// every item as wide as the control less 19 pixels (at least kMinimumMenuItemWidth), every
// text item 19 pixels high, a separator as high as the platform makes it, and the colours
// of the control's own pictures (skin/menu_colors.h): its background, and its hover's
// accent on the highlighted item. The frame and margins around the items take 18 of the
// 19 pixels, so a menu opened one pixel right of the control's left edge ends at its right
// edge.

#include <QMenu>
#include <QProxyStyle>

#include "skin/menu_colors.h"
#include "skin/menu_item_measure.h"

namespace quelvard {

class MenuItemStyle : public QProxyStyle {
public:
    // The frame line and the margin on each side of the items.
    static constexpr int kFrameWidth = 1;
    static constexpr int kHorizontalMargin = 8;
    static constexpr int kVerticalMargin = 2;
    // The caption's distance from the item's left edge, and the room kept at the right
    // for a sub-menu's arrow.
    static constexpr int kTextInset = 6;
    static constexpr int kArrowRoom = 16;

    MenuItemStyle();

    // The item size for the next menu (MenuItemSizeFor of the control it opens under). One
    // size is stored for the whole application: a menu that opens at the pointer instead
    // of under a control (the macro manager's event menu) takes the width stored last.
    static void SetItemSize(MenuItemSize size) { size_ = size; }
    static MenuItemSize ItemSize() { return size_; }

    // The colours for the next menu (MenuColorsFor the control it opens under); until the
    // first, those of a skin without pictures.
    void SetColors(const MenuColors& colors) { colors_ = colors; }
    const MenuColors& Colors() const { return colors_; }

    // Gives menu and its sub-menus this style and the current colours.
    void Apply(QMenu& menu);
    // Makes menu and its sub-menus measure their items again (after SetItemSize).
    static void Remeasure(QMenu& menu);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    // A text item without icon or check mark: the style paints its background, highlight
    // and sub-menu arrow, the caption starts kTextInset pixels into the item instead of
    // after the column the style keeps for check marks (which would leave a 93-pixel item
    // under the language control too little room for its captions).
    // Where the caption of an item with this rectangle is drawn.
    static QRect CaptionRect(const QRect& itemRect, bool subMenu);
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    // The menu's ground in the background colour, exactly (the base style would lighten it),
    // and its frame: a line in the edge colour.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    inline static MenuItemSize size_;
    MenuColors colors_;
};

}  // namespace quelvard
