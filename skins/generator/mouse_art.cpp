// SPDX-License-Identifier: GPL-3.0-or-later
#include "mouse_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <array>

#include "art_palette.h"

namespace quelvard::art {
namespace {

using namespace palette;

// All shapes in design units: a 200 x 300 box, the mouse pointing up.
QPainterPath Body() {
    // The outline is five cubic segments that start and end at the top centre (100, 16) and mirror
    // each other about x = 100; the sides reach x 34 and 166, and the rear curve bends towards y
    // 288.
    QPainterPath b;
    b.moveTo(100, 16);
    b.cubicTo(150, 16, 168, 58, 166, 110);
    b.cubicTo(164, 170, 172, 228, 152, 262);
    b.cubicTo(137, 288, 63, 288, 48, 262);
    b.cubicTo(28, 228, 36, 170, 34, 110);
    b.cubicTo(32, 58, 50, 16, 100, 16);
    b.closeSubpath();
    return b;
}

// With r = 0 this is a plain rectangle, which ButtonPath uses to cut the body into its two front
// halves.
QPainterPath Rounded(qreal x, qreal y, qreal w, qreal h, qreal r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// Button j (1..13) in design units.
QPainterPath ButtonPath(int j) {
    // Buttons 1 and 2 are the body above y 120, cut at x 97 and from x 103, so a 6-unit gap stays
    // along the centre seam drawn at x 100. Buttons 3 to 13 are small rounded rectangles. Any j
    // outside 1..13 gives an empty path, so nothing is drawn for it and MouseButtonBounds returns
    // an empty rectangle.
    switch (j) {
        case 1: return Body().intersected(Rounded(0, 0, 97, 120, 0));    // left
        case 2: return Body().intersected(Rounded(103, 0, 97, 120, 0));  // right
        case 3: return Rounded(92, 38, 16, 40, 7);                       // wheel
        case 4: return Rounded(93, 101, 14, 12, 3);                      // DPI down
        case 5: return Rounded(93, 86, 14, 12, 3);                       // DPI up
        case 6: return Rounded(161, 132, 11, 26, 4);                     // right flank, front
        case 7: return Rounded(161, 164, 11, 26, 4);                     // right flank, rear
        case 8: return Rounded(29, 202, 11, 18, 4);                      // left flank, lower
        case 9: return Rounded(31, 224, 11, 18, 4);
        case 10: return Rounded(44, 56, 11, 26, 4);                      // fire key
        case 11: return Rounded(27, 164, 12, 30, 4);                     // backward
        case 12: return Rounded(27, 128, 12, 30, 4);                     // forward
        case 13: return Rounded(89, 136, 22, 10, 4);                     // DPI cycle
        default: return {};
    }
}

QTransform DesignToBox(const QRectF& box) {
    // One scale for both axes keeps the 2:3 aspect; the smaller ratio decides it, and the space
    // left on the other axis is split evenly. Example: a 300 x 300 box at the origin gives scale
    // min(1.5, 1.0) = 1, dx = 50, dy = 0.
    const qreal scale = std::min(box.width() / 200.0, box.height() / 300.0);
    const qreal dx = box.left() + (box.width() - 200 * scale) / 2;
    const qreal dy = box.top() + (box.height() - 300 * scale) / 2;
    return QTransform(scale, 0, 0, scale, dx, dy);
}

}  // namespace

void PaintMouse(QPainter& p, const QRectF& box, int marked) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Passing true combines this with the caller's transform instead of replacing it; the
    // save/restore pair undoes both the transform and the render hint.
    p.setTransform(DesignToBox(box), true);

    // Floor glow under the mouse.
    QRadialGradient floor(QPointF(100, 160), 120);
    // The glow is drawn first, so the shell then covers its centre and only a halo stays around
    // the mouse.
    floor.setColorAt(0, QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 34));
    floor.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(floor);
    p.drawEllipse(QPointF(100, 160), 120, 150);

    // Shell.
    const QPainterPath body = Body();
    QLinearGradient shell(QPointF(40, 0), QPointF(170, 300));
    shell.setColorAt(0, QColor(0x2A, 0x2F, 0x39));
    shell.setColorAt(0.55, QColor(0x1A, 0x1D, 0x24));
    shell.setColorAt(1, QColor(0x0E, 0x10, 0x14));
    p.setBrush(shell);
    p.setPen(QPen(QColor(0x45, 0x4C, 0x59), 1.2));
    p.drawPath(body);

    // Palm light strip and seams.
    QPainterPath strip;
    strip.moveTo(62, 246);
    strip.cubicTo(80, 262, 120, 262, 138, 246);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 90), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(strip);
    p.setPen(QPen(kAccentLight, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(strip);
    p.setPen(QPen(QColor(0x08, 0x09, 0x0C), 1.6));
    p.drawLine(QPointF(100, 17), QPointF(100, 120));
    p.drawLine(QPointF(37, 120), QPointF(163, 120));

    // Button j is lit only when it equals marked, so 0 or any number outside 1..13 lights none.
    // The two halves get no fill, so the shell's gradient shows through their outline.
    for (int j = 1; j <= kMouseButtons; ++j) {
        const QPainterPath path = ButtonPath(j);
        const bool lit = j == marked;
        if (j == 1 || j == 2) {
            p.setBrush(Qt::NoBrush);
        } else {
            QLinearGradient g(path.boundingRect().topLeft(), path.boundingRect().bottomLeft());
            g.setColorAt(0, QColor(0x3A, 0x40, 0x4C));
            g.setColorAt(1, QColor(0x20, 0x24, 0x2C));
            p.setBrush(g);
        }
        p.setPen(QPen(QColor(0x08, 0x09, 0x0C), 1.2));
        p.drawPath(path);
        if (lit) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 70), 9, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
            QColor fill = kAccent;
            // The lit halves cover much of the shell and get a lighter fill (alpha 120) than the
            // small buttons (230).
            fill.setAlpha(j <= 2 ? 120 : 230);
            p.setBrush(fill);
            p.setPen(QPen(kAccentLight, 1.6));
            p.drawPath(path);
        }
    }
    // Wheel ribs over the wheel.
    p.setPen(QPen(QColor(0x10, 0x12, 0x16, marked == 3 ? 120 : 255), 1.2));
    // Ribs at y 44, 49 and on to 74: seven lines inside the wheel's span of 38 to 78.
    for (int y = 44; y < 76; y += 5) p.drawLine(QPointF(95, y), QPointF(105, y));
    p.restore();
}

// The mapping is the same one PaintMouse uses, so each area lines up with its drawn button;
// toAlignedRect widens the fractional bounds outward to whole pixels.
QRect MouseButtonBounds(const QRectF& box, int j) {
    return DesignToBox(box).map(ButtonPath(j)).boundingRect().toAlignedRect();
}

}  // namespace quelvard::art
