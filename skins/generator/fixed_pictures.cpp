// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixed_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <stdexcept>

#include "art_palette.h"
#include "glyphs.h"
#include "mouse_art.h"

namespace quelvard::art {

using namespace palette;

// The knob is painted with alpha first, then flattened onto an opaque image in which the
// background is the key colour.
QImage PaintThumb() {
    constexpr int kSize = 16;
    const QColor key(0xFF, 0x00, 0xFF);
    // Antialiased against the track's colour, then every untouched pixel becomes the key.
    QImage knob(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A transparent start leaves untouched pixels at alpha 0, and those later become the key.
    knob.fill(Qt::transparent);
    {
        QPainter p(&knob);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The ellipse begins at 2.5 and, with its 2 px pen, stays off column 0. The check at the
        // end relies on that column being left as key.
        const QRectF body(2.5, 2.5, 11, 11);  // clear of column 0, which holds the key
        QRadialGradient face(QPointF(6.5, 5.5), 9);
        face.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
        face.setColorAt(1, QColor(0xC9, 0xCE, 0xD6));
        p.setPen(QPen(kAccent, 2));
        p.setBrush(face);
        p.drawEllipse(body);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(8, 8), 2, 2);
    }
    QImage out(kSize, kSize, QImage::Format_RGB32);
    // These are the same values as palette::kCard.
    const QColor under(0x1A, 0x1E, 0x26);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const QRgb c = knob.pixel(x, y);
            const int a = qAlpha(c);
            // Faint antialiasing fringe with alpha below 40 becomes key instead of being blended.
            if (a < 40) {
                out.setPixel(x, y, key.rgb());
                continue;
            }
            // Un-premultiply over the card colour.
            const auto mix = [&](int channel, int base) { return channel + base * (255 - a) / 255; };
            out.setPixel(x, y, qRgb(mix(qRed(c), under.red()), mix(qGreen(c), under.green()),
                                    mix(qBlue(c), under.blue())));
        }
    }
    // The engine takes the key from the pixel (0, height / 2).
    if (out.pixel(0, kSize / 2) != key.rgb()) throw std::logic_error("thumb: no key colour at (0, h/2)");
    return out;
}

QImage PaintBattery(const QImage& background, int level) {
    QImage image = background.convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The height is capped at 16 and at 2 px less than the image. The width is 2.1 times the
    // height, leaving 5 px for the terminal. A 60x20 background gives h=16 and w=33.6.
    const qreal h = std::min(16.0, image.height() - 2.0), w = std::min(h * 2.1, image.width() - 5.0);
    const QRectF body(1.5, (image.height() - h) / 2 + 0.5, w, h - 1);
    // The outline colour is dim with no reading, accent at levels 0 and 1, and light grey above
    // that.
    const QColor edge = level < 0 ? kGlyphDim : (level <= 1 ? kAccent : QColor(0xC9, 0xCE, 0xD6));
    p.setPen(QPen(edge, 1.4));
    p.setBrush(QColor(0x0A, 0x0B, 0x0E));
    p.drawRoundedRect(body, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    // The terminal nub sits 1 px right of the body, vertically centred, 6 px tall.
    p.drawRoundedRect(QRectF(body.right() + 1, body.center().y() - 3, 2.5, 6), 1, 1);
    if (level < 0) {
        // No reading: a dash in the empty cell.
        p.fillRect(QRectF(body.center().x() - 5, body.center().y() - 1, 10, 2), kGlyph);
        return image;
    }
    // The cell colour is accent for levels 0–1, a fixed third colour for level 2, and kGood from
    // level 3 up.
    const QColor fill = level <= 1 ? kAccent : (level == 2 ? QColor(0xFF, 0xB0, 0x3D) : kGood);
    const QRectF cells = body.adjusted(2.5, 2.5, -2.5, -2.5);
    // The inner area is split into six cells, so level 6 fills it.
    const qreal cw = cells.width() / 6.0;
    for (int i = 0; i < level; ++i) {
        // Each cell is 1 px narrower than its slot, which leaves gaps between the cells.
        p.fillRect(QRectF(cells.left() + i * cw + 0.5, cells.top(), cw - 1, cells.height()), fill);
    }
    // Level 0 draws no cells, so a 2 px accent strip on the left marks the empty state.
    if (level == 0) {
        p.fillRect(QRectF(cells.left(), cells.top(), 2, cells.height()), kAccent);
    }
    return image;
}

QImage PaintMousePicture(const QImage& background, int j) {
    QImage image = background.convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    // The whole image is the target rect, so the mouse is fitted to the slot that was cut.
    PaintMouse(p, QRectF(0, 0, image.width(), image.height()), j);
    return image;
}

QImage PaintTrayIcon(bool connected, int size) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The icon is drawn on a 64-unit grid and scaled, so a size of 16 paints at 0.25.
    const qreal s = size / 64.0;
    p.scale(s, s);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, QColor(0x2A, 0x2F, 0x39));
    g.setColorAt(1, QColor(0x12, 0x14, 0x19));
    // Both the frame colour and the body colour show whether the receiver is connected.
    p.setPen(QPen(connected ? kAccent : kGlyphDim, 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 14, 14);
    // The mouse, seen from above.
    const QRectF body(20, 10, 24, 40);
    p.setPen(QPen(connected ? kWhite : kGlyph, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 12, 12);
    // This line divides the two buttons; the small filled rounded rect below it is the wheel.
    p.drawLine(QPointF(32, 10), QPointF(32, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(connected ? kAccent : kGlyphDim);
    p.drawRoundedRect(QRectF(29.5, 15, 5, 8), 2.5, 2.5);
    if (connected) {
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(22, 52, 20, 3), 1.5, 1.5);
    } else {
        // Unplugged: a red stroke through the mouse.
        p.setPen(QPen(QColor(0x12, 0x14, 0x19), 8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 50), QPointF(50, 14));
        p.setPen(QPen(kAccent, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 50), QPointF(50, 14));
    }
    return icon;
}

}  // namespace quelvard::art
