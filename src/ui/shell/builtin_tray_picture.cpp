// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/builtin_tray_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quelvard {

namespace {
// Draws on a 32-unit grid scaled by s = size / 32, so every size keeps the same proportions. The
// transparent fill keeps the area outside the rounded body see-through.
QPixmap MousePicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    // For size 16, s is 0.5, so the body covers x 4..12 and y 1..15 pixels, with corners of radius
    // 4.
    const QRectF body(8 * s, 2 * s, 16 * s, 28 * s);
    p.setPen(QPen(QColor(0x1b, 0x1d, 0x22), 1.5 * s));
    p.setBrush(QColor(0xe0, 0x34, 0x4a));
    p.drawRoundedRect(body, 8 * s, 8 * s);
    // The split between the two main buttons and the wheel.
    p.setPen(QPen(QColor(0x1b, 0x1d, 0x22), 1.5 * s));
    // The split runs from the body's top edge down to y 13 units, through the place of the wheel
    // drawn next.
    p.drawLine(QPointF(16 * s, 2 * s), QPointF(16 * s, 13 * s));
    p.setBrush(QColor(0xf4, 0xf5, 0xf7));
    // The wheel is drawn after the split, so its light fill covers the line where they cross.
    p.drawRoundedRect(QRectF(14.5 * s, 6 * s, 3 * s, 5 * s), 1.5 * s, 1.5 * s);
    return picture;
}
}  // namespace

QIcon BuiltInTrayPicture() {
    QIcon icon;
    // One pixmap per common tray size, so the icon can pick a drawn size instead of scaling a
    // single one.
    for (const int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(MousePicture(size));
    return icon;
}

}  // namespace quelvard
