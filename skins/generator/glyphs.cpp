// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs.h"

#include <QPainterPath>
#include <cmath>
#include <stdexcept>

namespace quelvard::art {
namespace {

// Round caps and joins soften the ends and corners of the short strokes.
QPen Pen(const QColor& c, qreal w) {
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A square of side s centred in box.
QRectF Square(const QRectF& box, qreal s) {
    // For box (0,0,20,20) and s=9, the result is (5.5,5.5,9,9).
    return QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
}

void Bars(QPainter& p, const QRectF& box, const QColor& c, int lit) {
    // Four bars 3 px wide with 2 px gaps span 18 px, centred on the box. Their bottoms line up 5
    // px below the centre.
    const qreal w = 3, gap = 2, total = 4 * w + 3 * gap;
    const qreal left = box.center().x() - total / 2, bottom = box.center().y() + 5;
    for (int i = 0; i < 4; ++i) {
        // The heights grow by 2.5: 3, 5.5, 8 and 10.5.
        const qreal h = 3 + i * 2.5;
        QColor colour = c;
        // Bars at index lit or above are drawn at 28% alpha. lit 0 leaves all four dim, and lit 4
        // or more lights them all.
        if (i >= lit) colour.setAlphaF(0.28);
        p.fillRect(QRectF(left + i * (w + gap), bottom - h, w, h), colour);
    }
}

}  // namespace

void DrawGlyph(QPainter& p, const QString& name, const QRectF& box, const QColor& c) {
    // Save and restore keep the pen, brush and render hints out of the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Outlines stay unfilled unless a branch sets a brush itself.
    p.setBrush(Qt::NoBrush);
    const QPointF m = box.center();
    // Every symbol uses fixed pixel sizes around the box centre; the box size itself does not
    // scale them.
    if (name == "close") {
        p.setPen(Pen(c, 1.8));
        const QRectF s = Square(box, 9);
        p.drawLine(s.topLeft(), s.bottomRight());
        p.drawLine(s.topRight(), s.bottomLeft());
    } else if (name == "minimise") {
        p.setPen(Pen(c, 1.8));
        p.drawLine(QPointF(m.x() - 5, m.y() + 3), QPointF(m.x() + 5, m.y() + 3));
    } else if (name == "globe") {
        p.setPen(Pen(c, 1.3));
        const QRectF s = Square(box, 14);
        p.drawEllipse(s);
        // The same circle narrowed by 4 px on each side draws the meridian.
        p.drawEllipse(Square(box, 14).adjusted(4, 0, -4, 0));
        p.drawLine(QPointF(s.left(), m.y()), QPointF(s.right(), m.y()));
        p.drawLine(QPointF(m.x(), s.top()), QPointF(m.x(), s.bottom()));
    } else if (name == "home") {
        p.setPen(Pen(c, 1.5));
        QPainterPath roof;
        roof.moveTo(m.x() - 7, m.y() - 0.5);
        roof.lineTo(m.x(), m.y() - 7);
        roof.lineTo(m.x() + 7, m.y() - 0.5);
        p.drawPath(roof);
        p.drawRect(QRectF(m.x() - 4.5, m.y() - 1.5, 9, 7.5));
    } else if (name == "help") {
        p.setPen(Pen(c, 1.4));
        p.drawEllipse(Square(box, 15));
        QFont f("DejaVu Sans");
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.drawText(Square(box, 15).translated(0.3, 0.5), Qt::AlignCenter, "?");
    } else if (name == "chevron") {
        p.setPen(Pen(c, 1.6));
        p.drawPolyline(QPolygonF({QPointF(m.x() - 4, m.y() - 2), QPointF(m.x(), m.y() + 2),
                                  QPointF(m.x() + 4, m.y() - 2)}));
    } else if (name == "up" || name == "down") {
        // d flips the triangle. For "up" the apex is 2.25 px above the centre; for "down" it is
        // 2.25 px below.
        const qreal d = name == "up" ? -1 : 1;
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(QPolygonF({QPointF(m.x() - 3.5, m.y() - 1.75 * d), QPointF(m.x() + 3.5, m.y() - 1.75 * d),
                                 QPointF(m.x(), m.y() + 2.25 * d)}));
    } else if (name == "steady") {
        // A light that stays on: a filled lamp with even rays.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(Square(box, 8));
        p.setPen(Pen(c, 1.5));
        // Eight rays at 45° steps run from radius 7 to 9.5, clear of the lamp's 4 px radius.
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            p.drawLine(QPointF(m.x() + std::cos(a) * 7, m.y() + std::sin(a) * 7),
                       QPointF(m.x() + std::cos(a) * 9.5, m.y() + std::sin(a) * 9.5));
        }
    } else if (name == "breath") {
        // A light that swells and fades: a wave.
        p.setPen(Pen(c, 1.8));
        QPainterPath wave;
        for (int i = 0; i <= 40; ++i) {
            // Forty-one points cover x from m-12 to m+12 over two full sine periods, with
            // amplitude 5. The minus sign makes the wave rise first, because screen y grows
            // downward.
            const qreal x = m.x() - 12 + i * 0.6, y = m.y() - std::sin(i / 40.0 * 4 * M_PI) * 5;
            if (i == 0) wave.moveTo(x, y); else wave.lineTo(x, y);
        }
        p.drawPath(wave);
    } else if (name.startsWith("bars")) {
        // The number after "bars" sets how many bars are lit, so "bars3" lights three. A missing
        // or non-numeric suffix gives toInt 0, and then none are lit.
        Bars(p, box, c, name.mid(4).toInt());
    } else if (name == "clock") {
        p.setPen(Pen(c, 1.5));
        p.drawEllipse(Square(box, 15));
        p.drawLine(m, QPointF(m.x(), m.y() - 5));
        p.drawLine(m, QPointF(m.x() + 3.5, m.y() + 1.5));
    } else if (name == "loop") {
        p.setPen(Pen(c, 1.6));
        const QRectF s = Square(box, 14);
        // Qt arcs use 1/16 degree and run counter-clockwise from 60° through 280°, leaving an 80°
        // gap. The arrowhead tip below is the arc's start on radius 7: cos 60°·7 = 3.5 and sin
        // 60°·7 ≈ 6.1 upward.
        p.drawArc(s, 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const QPointF tip(m.x() + 3.5, m.y() - 6.1);
        p.drawPolygon(QPolygonF({tip + QPointF(-3.5, -3.0), tip + QPointF(2.5, 0.2), tip + QPointF(-3.0, 3.2)}));
    } else if (name == "once") {
        p.setPen(Pen(c, 1.6));
        p.drawLine(QPointF(m.x() - 8, m.y()), QPointF(m.x() + 5, m.y()));
        p.drawPolyline(QPolygonF({QPointF(m.x() + 1, m.y() - 4), QPointF(m.x() + 5, m.y()), QPointF(m.x() + 1, m.y() + 4)}));
        p.drawLine(QPointF(m.x() + 8, m.y() - 5), QPointF(m.x() + 8, m.y() + 5));
    } else if (name == "toggle") {
        // Repeat until pressed again: a loop with a stop bar.
        p.setPen(Pen(c, 1.6));
        // The loop is shifted 3 px left to make room for the stop bar at x+7.
        const QRectF s = Square(box, 12).translated(-3, 0);
        p.drawArc(s, 40 * 16, 300 * 16);
        p.drawLine(QPointF(m.x() + 7, m.y() - 5), QPointF(m.x() + 7, m.y() + 5));
    } else if (name == "hold") {
        // Repeat while held: a key held down.
        p.setPen(Pen(c, 1.6));
        p.drawLine(QPointF(m.x(), m.y() - 7), QPointF(m.x(), m.y() + 2));
        p.drawPolyline(QPolygonF({QPointF(m.x() - 4, m.y() - 2), QPointF(m.x(), m.y() + 2), QPointF(m.x() + 4, m.y() - 2)}));
        p.drawLine(QPointF(m.x() - 7, m.y() + 6), QPointF(m.x() + 7, m.y() + 6));
    } else if (name == "speed") {
        p.setPen(Pen(c, 1.5));
        const QRectF s = Square(box, 16).translated(0, 3);
        // This draws the upper half circle, lowered 3 px; the needle starts at its centre.
        p.drawArc(s, 0, 180 * 16);
        p.drawLine(QPointF(s.center()), QPointF(s.center().x() + 5, s.center().y() - 4));
    } else if (name == "record") {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(Square(box, 9));
    } else if (name == "mouse") {
        p.setPen(Pen(c, 1.4));
        const QRectF body(m.x() - 5.5, m.y() - 8, 11, 16);
        p.drawRoundedRect(body, 5.5, 5.5);
        p.drawLine(QPointF(m.x(), m.y() - 8), QPointF(m.x(), m.y() - 3));
    } else {
        // The painter is restored before throwing, so its save stack stays balanced.
        p.restore();
        throw std::runtime_error("unknown glyph " + name.toStdString());
    }
    p.restore();
}

}  // namespace quelvard::art
