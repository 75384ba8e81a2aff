// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/menu_item_style.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace quelvard {
namespace {

// TColor holds red in its lowest byte, green in the next and blue in the third, and bits above 24
// are dropped; for example 0x0000FF gives (255, 0, 0).
QColor ColorOf(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The palette comes in by value, so the caller's palette is untouched; a copy is returned with
// every role a menu paints set to the skin's colours.
QPalette SkinPalette(QPalette palette, const MenuColors& colors) {
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        palette.setColor(role, ColorOf(colors.Background));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        palette.setColor(role, ColorOf(colors.Text));
    // These Disabled-group colours must come after the loop above: setColor without a group sets
    // all groups, so running that loop later would overwrite the disabled text colour.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, ColorOf(colors.DisabledText));
    palette.setColor(QPalette::Highlight, ColorOf(colors.Highlight));
    palette.setColor(QPalette::HighlightedText, ColorOf(colors.HighlightedText));
    // The bevel roles all take the edge colour, so frames and separators that the base style draws
    // from them come out in one flat colour.
    for (QPalette::ColorRole role : {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark,
                                     QPalette::Shadow})
        palette.setColor(role, ColorOf(colors.Edge));
    return palette;
}

}  // namespace

// One fixed base style, whatever the desktop's: the sizes and colours do not depend on it.
MenuItemStyle::MenuItemStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      colors_(MenuColorsOf(nullptr, nullptr, nullptr, TRect{})) {}

// Qt does not give a menu ownership of its style, so this object must outlive every menu it is
// applied to; sub-menus are reached by recursing through the actions that own one.
void MenuItemStyle::Apply(QMenu& menu) {
    menu.setStyle(this);
    // Starting from the menu's own palette keeps every role that SkinPalette leaves alone.
    menu.setPalette(SkinPalette(menu.palette(), colors_));
    for (QAction* action : menu.actions())
        if (QMenu* sub = action->menu()) Apply(*sub);
}

void MenuItemStyle::Remeasure(QMenu& menu) {
    // A menu keeps its item rectangles until something it watches changes; the stored
    // size is not such a thing.
    QEvent changed(QEvent::StyleChange);
    // The event is sent synchronously, so the menu has already dropped its item sizes and will ask
    // sizeFromContents again, now reading the new size_, before its next layout.
    QApplication::sendEvent(&menu, &changed);
    for (QAction* action : menu.actions())
        if (QMenu* sub = action->menu()) Remeasure(*sub);
}

QSize MenuItemStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                      const QWidget* widget) const {
    const QSize proposed = QProxyStyle::sizeFromContents(type, option, contents, widget);
    // Only menu items are resized; every other contents type keeps the base style's proposal.
    if (type != CT_MenuItem) return proposed;
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // A missing or wrongly typed option counts as an ordinary item, not a separator.
    const bool separator = item != nullptr && item->menuItemType == QStyleOptionMenuItem::Separator;
    int width = proposed.width(), height = proposed.height();
    // MeasureMenuItem gets the base style's proposal and may change width and height in place.
    MeasureMenuItem(size_, separator, width, height);
    return {width, height};
}

// Example: for an item spanning x 0 to 99, the caption spans 6 to 93; for a sub-menu item, 6 to
// 83, since the right edge becomes 99 - 16.
QRect MenuItemStyle::CaptionRect(const QRect& itemRect, bool subMenu) {
    QRect r = itemRect.adjusted(kTextInset, 0, -kTextInset, 0);
    if (subMenu) r.setRight(itemRect.right() - kArrowRoom);
    return r;
}

void MenuItemStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Separators, checkable items, items with icons and other elements are drawn entirely by the
    // base style.
    const bool plainText = element == CE_MenuItem && item != nullptr &&
                           (item->menuItemType == QStyleOptionMenuItem::Normal ||
                            item->menuItemType == QStyleOptionMenuItem::SubMenu) &&
                           item->icon.isNull() && item->checkType == QStyleOptionMenuItem::NotCheckable;
    if (!plainText) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Painting a copy with no text lets the base style draw the background, highlight and arrow
    // without its own caption, which would start after the check-mark column.
    QStyleOptionMenuItem blank(*item);
    blank.text.clear();
    QProxyStyle::drawControl(element, &blank, painter, widget);

    const bool enabled = (item->state & State_Enabled) != 0;
    // A disabled item never takes the highlighted text colour, even when it is selected.
    const bool selected = (item->state & State_Selected) != 0 && enabled;
    const QRect textRect = CaptionRect(item->rect, item->menuItemType == QStyleOptionMenuItem::SubMenu);
    painter->save();
    // The painter uses the same font as the QFontMetrics that elides the caption, so the elided
    // caption fits within textRect.
    painter->setFont(item->font);
    // Captions carry "&&" for a shown '&' and have no access keys.
    const QString shown = QFontMetrics(item->font).elidedText(QString(item->text).replace(QStringLiteral("&&"),
                                                                                           QStringLiteral("&")),
                                                              Qt::ElideRight, textRect.width());
    // In the Disabled group, SkinPalette has set Text to DisabledText.
    painter->setPen(item->palette.color(enabled ? QPalette::Active : QPalette::Disabled,
                                        selected ? QPalette::HighlightedText : QPalette::Text));
    // Because Qt::TextShowMnemonic is not passed, a remaining '&' is drawn as it stands.
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    painter->restore();
}

void MenuItemStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, ColorOf(colors_.Background));
        return;
    }
    if (element != PE_FrameMenu) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setPen(QPen(ColorOf(colors_.Edge), kFrameWidth));
    painter->setBrush(Qt::NoBrush);
    // The rectangle shrinks by one pixel at the right and bottom so that the 1-pixel line stays
    // inside option->rect.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

// With a 1-pixel frame and 8-pixel margins, the items lose 9 pixels on each side, 18 in all
// across; vertically they lose 3 on each side.
int MenuItemStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_MenuPanelWidth:
        return kFrameWidth;
    case PM_MenuHMargin:
        return kHorizontalMargin;
    case PM_MenuVMargin:
        return kVerticalMargin;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

}  // namespace quelvard
