// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/macro_state_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "macros/macro_event_item.h"

namespace quelvard {
namespace {

const QColor kRed(214, 32, 32);
const QColor kOutline(40, 40, 40);
const QColor kBody(236, 236, 236);

// Coordinates are pixels of the 16 x 16 picture: the shaft spans x 6..10 from y 1 to 8, and the
// head runs from y 8 to its tip at (8, 15).
void DrawArrow(QPainter& p, bool down) {
    // Shaft and head, pointing down; mirrored for up.
    QPainterPath arrow;
    arrow.moveTo(6, 1);
    arrow.lineTo(10, 1);
    arrow.lineTo(10, 8);
    arrow.lineTo(14, 8);
    arrow.lineTo(8, 15);
    arrow.lineTo(2, 8);
    arrow.lineTo(6, 8);
    arrow.closeSubpath();
    if (!down) {
        // Mirrors y to 16 - y: the tip at y 15 moves to y 1 and the shaft's top at y 1 moves to y
        // 15. The transform stays on the painter, which draws only this one picture.
        p.translate(0, kStatePictureSize);
        p.scale(1, -1);
    }
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kRed);
    p.drawPath(arrow);
}

void DrawClock(QPainter& p) {
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(kBody);
    // A circle centred at (8, 8) with radius 6.5, inside the 16-pixel square with its 1.2-pixel
    // outline.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(kOutline, 1.5, Qt::SolidLine, Qt::RoundCap));
    // Both hands start at the centre: one goes up to (8, 4), the other goes down-right to (11,
    // 9.5).
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void DrawMouse(QPainter& p, bool buttonMarked) {
    // The body spans x 3.5..12.5 and y 1.5..14.5; the corner radius of 4.5 is half its width, so
    // the top is fully round.
    const QRectF body(3.5, 1.5, 9, 13);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kBody);
    p.drawRoundedRect(body, 4.5, 4.5);
    if (buttonMarked) {
        // The left button: the upper left quarter of the body.
        QPainterPath button;
        // Down the split from the top centre to y 7, left to the body's edge, up to y 6, then a
        // clockwise quarter arc of the 9 x 9 circle centred at (8, 6) back to the top at (8, 1.5).
        button.moveTo(8, 1.5);
        button.lineTo(8, 7);
        button.lineTo(3.5, 7);
        button.lineTo(3.5, 6);
        button.arcTo(QRectF(3.5, 1.5, 9, 9), 180, -90);
        button.closeSubpath();
        p.setBrush(kRed);
        p.drawPath(button);
    }
    // The lines are drawn after the red fill, so they stay on top of it.
    p.setPen(QPen(kOutline, 1));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 7));
    p.drawLine(QPointF(3.5, 7), QPointF(12.5, 7));
}

}  // namespace

QPixmap MacroStatePixmap(int index) {
    // An out-of-range index returns a null pixmap before any painting.
    if (index < 0 || index >= kMacroStatePictureCount) return {};
    QPixmap pixmap(kStatePictureSize, kStatePictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case kKeyPressPicture: DrawArrow(p, true); break;
    case kKeyReleasePicture: DrawArrow(p, false); break;
    case kClockPicture: DrawClock(p); break;
    case kMousePressPicture: DrawMouse(p, true); break;
    case kMouseReleasePicture: DrawMouse(p, false); break;
    // An index inside the range that matches no case gives a fully transparent picture.
    default: break;
    }
    return pixmap;
}

}  // namespace quelvard
