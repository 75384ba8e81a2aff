// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface_painter.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>
#include <stdexcept>

#include "art_palette.h"
#include "glyphs.h"
#include "mouse_art.h"

namespace quelvard::art {
namespace {

using namespace palette;
using S = ControlState;

// c is taken by value, so the palette constant passed in keeps its own alpha.
QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

QPainterPath RoundedPath(const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A raised rounded control face: fill gradient and 1-pixel edge, by state.
// lightDown: the pressed (checked) face is light, for a control whose checked caption is
// drawn in a dark colour (the record control's dark red "Stop Recording").
void Face(QPainter& p, const QRectF& r, qreal radius, S s, bool primary = false, bool lightDown = false) {
    // The fill runs top to bottom; the state picks both gradient stops and the edge colour, and
    // primary changes only the Normal face.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    QColor edge;
    switch (s) {
        case S::Normal:
            g.setColorAt(0, primary ? QColor(0x3A, 0x1C, 0x24) : kControlTop);
            g.setColorAt(1, primary ? QColor(0x2A, 0x16, 0x1C) : kControl);
            edge = primary ? kAccentDark : kControlEdge;
            break;
        case S::Over:
            g.setColorAt(0, kHoverTop);
            g.setColorAt(1, kHover);
            edge = kAccent;
            break;
        case S::Down:
            g.setColorAt(0, lightDown ? QColor(0xF6, 0xEC, 0xEE) : kAccent);
            g.setColorAt(1, lightDown ? QColor(0xE4, 0xD4, 0xD8) : kAccentDark);
            edge = lightDown ? kAccent : kAccentLight;
            break;
        case S::Disable:
            g.setColorAt(0, kDisabled);
            g.setColorAt(1, kDisabled);
            edge = kDisabledEdge;
            break;
    }
    // A half-pixel inset puts the 1-pixel pen on whole pixel rows, inside r.
    const QRectF inner = r.adjusted(0.5, 0.5, -0.5, -0.5);
    // For Over and Down a 3-pixel translucent accent ring is stroked one pixel further in before
    // the face is drawn on top.
    if (s == S::Over || s == S::Down) {
        p.setPen(QPen(WithAlpha(kAccent, 60), 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(RoundedPath(inner.adjusted(1, 1, -1, -1), radius));
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawPath(RoundedPath(inner, radius));
}

QColor GlyphColour(S s) {
    switch (s) {
        case S::Normal: return kGlyph;
        case S::Over: return kWhite;
        case S::Down: return kWhite;
        case S::Disable: return kGlyphDim;
    }
    // This is reached only by a value outside the four states.
    return kGlyph;
}

// Used for plain field controls and as the box of a spin control.
void Field(QPainter& p, const QRectF& r, const QColor& edge = kFieldEdge) {
    p.setPen(QPen(edge, 1));
    p.setBrush(kField);
    p.drawPath(RoundedPath(r.adjusted(0.5, 0.5, -0.5, -0.5), 4));
}

void ArtText(QPainter& p, const QRectF& r, const QString& text, const QColor& c, int px, bool bold,
             Qt::Alignment align = Qt::AlignCenter) {
    p.setPen(c);
    p.setFont(ArtFont(px, bold));
    p.drawText(r, align, text);
}

// Frame and dialog share a vertical gradient ending in kBase; a page is flat kWell. Any other
// value throws, which ends the run.
void PaintBackground(QPainter& p, const SurfaceLayout& l) {
    const QRectF all(0, 0, l.width, l.height);
    if (l.background == "frame" || l.background == "dialog") {
        QLinearGradient g(all.topLeft(), all.bottomLeft());
        g.setColorAt(0, QColor(0x15, 0x18, 0x1F));
        g.setColorAt(1, kBase);
        p.fillRect(all, g);
    } else if (l.background == "page") {
        p.fillRect(all, kWell);
    } else {
        throw std::runtime_error("unknown background " + l.background.toStdString());
    }
}

// The box kind is chosen by style; an unknown style throws.
void PaintBox(QPainter& p, const LayoutItem& item) {
    const QRectF r = item.rect;
    if (item.style == "header") {
        p.fillRect(r, kHeader);
        // The accent line is transparent at both ends and full strength from 25% to 75% of the
        // width.
        QLinearGradient line(r.bottomLeft(), r.bottomRight());
        line.setColorAt(0, WithAlpha(kAccent, 0));
        line.setColorAt(0.25, kAccent);
        line.setColorAt(0.75, kAccent);
        line.setColorAt(1, WithAlpha(kAccent, 0));
        // For a QRectF built from the item's QRect, bottom() is top + height, so this 2-pixel band
        // covers the box's last row and the row below it.
        p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 2), line);
    } else if (item.style == "band") {
        p.fillRect(r, kHeader);
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), kCardEdge);
    } else if (item.style == "card") {
        p.setPen(QPen(kCardEdge, 1));
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0x1D, 0x21, 0x2A));
        g.setColorAt(1, kCard);
        p.setBrush(g);
        p.drawPath(RoundedPath(r.adjusted(0.5, 0.5, -0.5, -0.5), 8));
    } else if (item.style == "well") {
        p.setPen(QPen(QColor(0x0A, 0x0B, 0x0E), 1));
        p.setBrush(kWell);
        p.drawPath(RoundedPath(r.adjusted(0.5, 0.5, -0.5, -0.5), 8));
    } else if (item.style == "rule") {
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), kCardEdge);
    } else if (item.style == "accentbar") {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        // A radius of half the shorter side makes both ends fully round.
        p.drawPath(RoundedPath(r, std::min(r.width(), r.height()) / 2));
    } else if (item.style == "hero") {
        // A soft glow whose radius is half the longer side, fading from alpha 40 to nothing.
        QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2);
        g.setColorAt(0, WithAlpha(kAccent, 40));
        g.setColorAt(1, WithAlpha(kAccent, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(r);
    } else if (item.style == "mouse") {
        PaintMouse(p, r, 0);
    } else {
        throw std::runtime_error("unknown box style " + item.style.toStdString());
    }
}

// The text drawn is item.name, and the font size comes from the rectangle's height. Example: a
// 24-pixel wordmark gets a 20-pixel bold font with 4 pixels of letter spacing.
void PaintText(QPainter& p, const LayoutItem& item) {
    if (item.style == "wordmark") {
        QFont f = ArtFont(item.rect.height() - 4, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, item.rect.height() / 6.0);
        p.setFont(f);
        p.setPen(kWhite);
        p.drawText(item.rect, Qt::AlignLeft | Qt::AlignVCenter, item.name);
    } else if (item.style == "tag") {
        ArtText(p, item.rect, item.name, kTextMuted, item.rect.height() - 3, true, Qt::AlignLeft | Qt::AlignVCenter);
    } else if (item.style == "stat") {
        ArtText(p, item.rect, item.name, kWhite, item.rect.height() - 2, true, Qt::AlignLeft | Qt::AlignVCenter);
    } else if (item.style == "tagaccent") {
        ArtText(p, item.rect, item.name, kAccent, item.rect.height() - 3, true, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        throw std::runtime_error("unknown text style " + item.style.toStdString());
    }
}

// ---- controls ----------------------------------------------------------------------

void Button(QPainter& p, const LayoutItem& c, S s) {
    // The corner radius is half the height, at most 6. The "pressed" option set to "light" gives a
    // light checked face.
    const QRectF r = c.rect;
    const bool lightDown = c.Option("pressed") == "light";
    Face(p, r, std::min(6.0, r.height() / 2), s, c.IntOption("primary", 0) != 0, lightDown);
    const QString glyph = c.Option("glyph");
    if (!glyph.isEmpty()) {
        const QString at = c.Option("glyphat", "centre");
        QRectF box = r;
        // Placed "left", the glyph gets a square as tall as the button, 6 pixels in; otherwise it
        // is centred in the whole button.
        if (at == "left") box = QRectF(r.left() + 6, r.top(), r.height(), r.height());
        QColor colour = GlyphColour(s);
        // The record glyph stays accent-coloured in each enabled state, except on the dark pressed
        // face, where it turns white.
        if (glyph == "record" && s != S::Disable) colour = s == S::Down && !lightDown ? kWhite : kAccent;
        DrawGlyph(p, glyph, box, colour);
    }
    const QString text = c.Option("text");
    if (!text.isEmpty()) {
        // The caption is the height minus 12, at most 12 pixels: a 30-pixel button gets 12, a
        // 20-pixel one gets 8, and ArtFont raises anything below 6 to 6.
        ArtText(p, r, text, s == S::Disable ? kGlyphDim : (s == S::Normal ? QColor(0xD6, 0xDA, 0xE1) : kWhite),
                std::min(12, int(r.height()) - 12), true);
    }
}

void IconButton(QPainter& p, const LayoutItem& c, S s) {
    // In Normal no face is drawn, only the glyph. A close glyph gets the accent fill on hover.
    const QRectF r = QRectF(c.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool danger = c.Option("glyph") == "close";
    if (s == S::Over || s == S::Down) {
        p.setPen(Qt::NoPen);
        p.setBrush(s == S::Down ? kAccentDark : (danger ? kAccent : kHover));
        p.drawPath(RoundedPath(r, 6));
    } else if (s == S::Disable) {
        p.setPen(QPen(kDisabledEdge, 1));
        p.setBrush(QColor(0x0B, 0x0C, 0x0F));
        p.drawPath(RoundedPath(r, 6));
    }
    DrawGlyph(p, c.Option("glyph"), r, GlyphColour(s));
}

// In Normal nothing is drawn, so the tab shows whatever lies beneath it.
void PageTab(QPainter& p, const LayoutItem& c, S s) {
    const QRectF r = c.rect;
    if (s == S::Over) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, WithAlpha(kHover, 0));
        g.setColorAt(1, kHover);
        p.fillRect(r, g);
        p.fillRect(QRectF(r.left() + 12, r.bottom() - 2, r.width() - 24, 2), WithAlpha(kAccent, 150));
    } else if (s == S::Down) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, WithAlpha(kAccent, 0));
        g.setColorAt(1, WithAlpha(kAccent, 90));
        p.fillRect(r, g);
        p.fillRect(QRectF(r.left() + 4, r.bottom() - 3, r.width() - 8, 3), kAccent);
    } else if (s == S::Disable) {
        // Unavailable (while a profile is written): a dark hatched field.
        p.fillRect(r, QColor(0x0B, 0x0C, 0x0F));
        // The hatch lines start one height left of the tab so that the first diagonals reach its
        // lower left corner, and this clip trims what falls outside.
        p.setClipRect(r);
        p.setPen(QPen(kDisabledEdge, 1));
        // Each line rises at 45 degrees, its run equal to the tab's height, and the lines are 6
        // pixels apart.
        for (qreal x = r.left() - r.height(); x < r.right(); x += 6) {
            p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
        }
    }
}

// The radius is half the height, at most 14, so pills up to 28 pixels tall are fully round at the
// ends.
void Pill(QPainter& p, const LayoutItem& c, S s) {
    const QRectF r = c.rect;
    Face(p, r, std::min(r.height() / 2, 14.0), s);
    const QString glyph = c.Option("glyph"), text = c.Option("text");
    const QColor ink = s == S::Disable ? kGlyphDim : (s == S::Normal ? kGlyph : kWhite);
    if (!glyph.isEmpty()) DrawGlyph(p, glyph, r, ink);
    if (!text.isEmpty()) ArtText(p, r, text, ink, std::min(12, int(r.height()) - 12), true);
}

void Radio(QPainter& p, const LayoutItem& c, S s) {
    // d is the shorter side minus 2. The ring sits 1 pixel in from the left, centred on the
    // height, and the 0.75 inset keeps the 1.5-pixel pen inside it.
    const qreal d = std::min(c.rect.width(), c.rect.height()) - 2;
    const QRectF ring(c.rect.left() + 1, c.rect.center().y() - d / 2 + 0.5, d, d);
    p.setBrush(s == S::Disable ? kDisabledEdge : kField);
    p.setPen(QPen(s == S::Normal ? QColor(0x5A, 0x62, 0x70) : s == S::Disable ? kDisabledEdge : kAccent, 1.5));
    p.drawEllipse(ring.adjusted(0.75, 0.75, -0.75, -0.75));
    // The dot inset by 27% a side spans 46% of d when checked; on hover a translucent dot spans
    // 40%.
    if (s == S::Down) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(ring.adjusted(d * 0.27, d * 0.27, -d * 0.27, -d * 0.27));
    } else if (s == S::Over) {
        p.setPen(Qt::NoPen);
        p.setBrush(WithAlpha(kAccent, 70));
        p.drawEllipse(ring.adjusted(d * 0.3, d * 0.3, -d * 0.3, -d * 0.3));
    }
}

void Check(QPainter& p, const LayoutItem& c, S s) {
    const qreal d = std::min(c.rect.width(), c.rect.height()) - 2;
    // Checked returns early with a filled box and a tick whose points are fractions of d. Example:
    // d = 16 puts them at (3.8, 8.3), (6.7, 11.2) and (12.2, 4.8) from the box's corner.
    const QRectF box(c.rect.left() + 1.5, c.rect.center().y() - d / 2 + 0.5, d - 1, d - 1);
    if (s == S::Down) {
        p.setPen(QPen(kAccentLight, 1));
        p.setBrush(kAccent);
        p.drawRoundedRect(box, 4, 4);
        QPen tick(kWhite, 2.2);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        p.setPen(tick);
        p.drawPolyline(QPolygonF({QPointF(box.left() + d * 0.24, box.top() + d * 0.52),
                                  QPointF(box.left() + d * 0.42, box.top() + d * 0.70),
                                  QPointF(box.left() + d * 0.76, box.top() + d * 0.30)}));
        return;
    }
    p.setBrush(s == S::Disable ? kDisabled : kField);
    p.setPen(QPen(s == S::Normal ? QColor(0x5A, 0x62, 0x70) : s == S::Disable ? kDisabledEdge : kAccent, 1.5));
    p.drawRoundedRect(box, 4, 4);
}

void KeyCap(QPainter& p, const LayoutItem& c, S s) {
    const QRectF r = c.rect;
    // The lip is a 1-pixel row 3 pixels above the bottom, inset 4 at each side. The caption is
    // then raised by one pixel.
    Face(p, r, 6, s);
    // The key's lower lip.
    p.fillRect(QRectF(r.left() + 4, r.bottom() - 3, r.width() - 8, 1),
               s == S::Down ? kAccentDeep : QColor(0x0C, 0x0D, 0x11));
    const QColor ink = s == S::Disable ? kGlyphDim : (s == S::Normal ? QColor(0xC9, 0xCE, 0xD6) : kWhite);
    ArtText(p, r.adjusted(0, -1, 0, -1), c.Option("text"), ink, 11, true);
}

// Only the 4-pixel groove across the middle is drawn, with no handle. Down lights it with a
// left-to-right accent gradient over a wider translucent band.
void Slider(QPainter& p, const LayoutItem& c, S s) {
    const QRectF r = c.rect;
    const QRectF groove(r.left(), r.center().y() - 2, r.width(), 4);
    if (s == S::Down) {
        QLinearGradient g(groove.topLeft(), groove.topRight());
        g.setColorAt(0, kAccentDark);
        g.setColorAt(1, kAccent);
        p.setPen(Qt::NoPen);
        p.setBrush(WithAlpha(kAccent, 50));
        p.drawRoundedRect(groove.adjusted(0, -2, 0, 2), 4, 4);
        p.setBrush(g);
        p.drawRoundedRect(groove, 2, 2);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2C, 0x31, 0x3B));
        p.drawRoundedRect(groove, 2, 2);
        p.setBrush(kField);
        p.drawRoundedRect(groove.adjusted(1, 1, -1, -1), 1, 1);
    }
}

// Round dial: a ring from `from` clockwise to `to` degrees (screen angles), a face and a
// hub whose colour becomes the needle colour (the engine samples the control's centre).
void Dial(QPainter& p, const LayoutItem& c, S s) {
    const QRectF r = c.rect;
    const QPointF m = r.center();
    // The size comes from the width alone. The ring, from, to and steps options have their own
    // defaults.
    const qreal outer = r.width() / 2.0 - 1, ring = c.IntOption("ring", 16);
    const qreal from = c.IntOption("from", 135), to = c.IntOption("to", 45);
    qreal sweep = to - from;
    // The sweep is wrapped into (0, 360]. Example: the defaults 135 to 45 give -90 + 360 = 270,
    // and from equal to to gives a full circle.
    if (sweep <= 0) sweep += 360;
    // Face.
    QRadialGradient face(m, outer);
    face.setColorAt(0, QColor(0x22, 0x26, 0x2F));
    face.setColorAt(1, QColor(0x14, 0x17, 0x1C));
    p.setPen(QPen(kCardEdge, 1));
    p.setBrush(face);
    // The face stops 3 pixels short of the ring's inner edge.
    p.drawEllipse(m, outer - ring - 3, outer - ring - 3);
    // Ring track (Qt angles run counter-clockwise from 3 o'clock).
    const qreal mid = outer - ring / 2.0;
    const QRectF arcBox(m.x() - mid, m.y() - mid, 2 * mid, 2 * mid);
    QPen track(QColor(0x0B, 0x0C, 0x10), ring - 2, Qt::SolidLine, Qt::FlatCap);
    p.setBrush(Qt::NoBrush);
    p.setPen(track);
    // drawArc counts in 1/16 degree, counter-clockwise; negating turns the clockwise screen angles
    // into Qt's. Example: from 135 and sweep 270 give a start of -2160 and a span of -4320.
    p.drawArc(arcBox, int(-from * 16), int(-sweep * 16));
    if (s == S::Down) {
        // The conical gradient starts at the arc's start and grows counter-clockwise, so going
        // clockwise along the arc its position falls from 1 to 1 - sweep/360: kAccentLight at
        // from, kAccent at to, and the dark stop in the gap. With sweep 270 that is 1 down to
        // 0.25.
        QConicalGradient g(m, -from);
        g.setColorAt(0, kAccentDark);
        g.setColorAt(1 - sweep / 360.0, kAccent);
        g.setColorAt(1, kAccentLight);
        QPen lit(QBrush(g), ring - 6, Qt::SolidLine, Qt::FlatCap);
        p.setPen(lit);
        p.drawArc(arcBox, int(-from * 16), int(-sweep * 16));
    } else {
        p.setPen(QPen(QColor(0x30, 0x35, 0x40), ring - 8, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(arcBox, int(-from * 16), int(-sweep * 16));
    }
    // Level marks inside the ring, one per step of the sweep.
    const int steps = c.IntOption("steps", 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5A, 0x62, 0x70));
    // There are steps + 1 marks, the first at from and the last at to; with y pointing down, cos
    // and sin step clockwise. The defaults put marks at 135, 225, 315 and 45 degrees.
    for (int i = 0; i <= steps; ++i) {
        const qreal a = (from + sweep * i / steps) * M_PI / 180.0, r = outer - ring - 9;
        p.drawEllipse(QPointF(m.x() + std::cos(a) * r, m.y() + std::sin(a) * r), 1.6, 1.6);
    }
    // Hub, flat in the centre so the sampled colour is exact.
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(kAccent, 60));
    p.drawEllipse(m, 9, 9);
    // The inner hub is drawn without antialiasing so its centre pixels are exactly kAccent; the
    // hint is switched back on for whatever the painter draws next.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(kAccent);
    p.drawEllipse(m, 5, 5);
    p.setRenderHint(QPainter::Antialiasing, true);
}

void Spin(QPainter& p, const LayoutItem& c, S s) {
    const QRect r = c.rect;
    // Example: top 10, height 20 gives bottom 29 and cy 20. The up cell then covers rows 10 to 19,
    // row 20 is the divider and the down cell covers rows 21 to 29.
    const int cy = r.bottom() + 1 - r.height() / 2;  // the row between the two arrows
    Field(p, QRectF(r));
    // The arrow column is the rightmost 15 pixels, with the separator column just left of it.
    const QRectF up(r.right() + 1 - 15, r.top(), 15, cy - r.top());
    const QRectF down(r.right() + 1 - 15, cy + 1, 15, r.bottom() + 1 - cy - 1);
    p.fillRect(QRectF(r.right() + 1 - 16, r.top() + 1, 1, r.height() - 2), kFieldEdge);
    p.fillRect(QRectF(r.right() + 1 - 15, cy, 14, 1), kFieldEdge);
    for (const QRectF& a : {up, down}) {
        // The up cell is inset 1 at the top, the down cell 1 at the bottom, and both 1 on the
        // right, so their fills stay inside the field's edge.
        const QRectF cell = a.adjusted(0, a == up ? 1 : 0, -1, a == up ? 0 : -1);
        if (s == S::Over) p.fillRect(cell, kHover);
        if (s == S::Down) p.fillRect(cell, kAccent);
        if (s == S::Disable) p.fillRect(cell, kDisabled);
        DrawGlyph(p, a == up ? "up" : "down", a, s == S::Normal ? kGlyph : GlyphColour(s));
    }
}

// Down widens the edge to 2 pixels.
void Swatch(QPainter& p, const LayoutItem& c, S s) {
    const QRectF r = c.rect;
    QColor edge = s == S::Normal ? kControlEdge : s == S::Disable ? kDisabledEdge : kAccent;
    p.setPen(QPen(edge, s == S::Down ? 2 : 1));
    p.setBrush(s == S::Disable ? kDisabled : kField);
    p.drawPath(RoundedPath(r.adjusted(1, 1, -1, -1), 6));
    // The engine paints the swatch colour over every near-white pixel: a crisp white chip.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawRoundedRect(r.adjusted(5, 5, -6, -6), 3, 3);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// Normal and Disable both show the empty trough. Over fills it with the kGood gradient and Down
// with the accent one, one pixel in from the edge.
void Progress(QPainter& p, const LayoutItem& c, S s) {
    const QRectF r = c.rect;
    p.setPen(QPen(kFieldEdge, 1));
    p.setBrush(QColor(0x0A, 0x0B, 0x0E));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    if (s == S::Over || s == S::Down) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, s == S::Over ? kGood : kAccent);
        g.setColorAt(1, s == S::Over ? kGoodDark : kAccentDark);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
}

void Row(QPainter& p, const LayoutItem& c, S s) {
    const QRectF r = c.rect;
    Face(p, r, 6, s);
    // An 18-pixel round badge, 3 pixels in from the left and centred on the height; the badge
    // option supplies its text.
    const QRectF badge(r.left() + 3, r.center().y() - 9, 18, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(s == S::Normal ? QColor(0x34, 0x3A, 0x46) : s == S::Disable ? kDisabledEdge : kWhite);
    // On hover the badge is accent-coloured, overriding the choice just made; when pressed it is
    // white with kAccentDark text.
    if (s == S::Over) p.setBrush(kAccent);
    p.drawEllipse(badge);
    const QColor ink = s == S::Down ? kAccentDark : s == S::Disable ? kGlyphDim : kWhite;
    ArtText(p, badge.translated(0, 0.5), c.Option("badge"), ink, 10, true);
    // A chevron at the right end: the row opens a menu.
    DrawGlyph(p, "chevron", QRectF(r.right() - 18, r.top(), 14, r.height()),
              s == S::Normal ? kGlyph : GlyphColour(s));
}

void Dropdown(QPainter& p, const LayoutItem& c, S s) {
    const QRectF r = c.rect;
    QColor edge = s == S::Normal ? kFieldEdge : s == S::Disable ? kDisabledEdge : kAccent;
    p.setPen(QPen(edge, 1));
    p.setBrush(s == S::Down ? QColor(0x1F, 0x23, 0x2B) : s == S::Disable ? kDisabled : kField);
    p.drawPath(RoundedPath(r.adjusted(0.5, 0.5, -0.5, -0.5), 5));
    // The chevron sits in a 16-pixel column, 4 pixels from the right edge.
    DrawGlyph(p, "chevron", QRectF(r.right() - 20, r.top(), 16, r.height()),
              s == S::Normal ? kGlyph : GlyphColour(s));
}

void PaintControl(QPainter& p, const LayoutItem& c, S s) {
    const QString& st = c.style;
    // These styles draw nothing and only place an area. The ext areas get their rectangles from
    // MouseButtonBounds before painting.
    if (st == "label" || st == "area" || st == "slot" || st == "ext") return;
    if (st == "field") return Field(p, c.rect);
    if (st == "button") return Button(p, c, s);
    if (st == "icon") return IconButton(p, c, s);
    if (st == "tab") return PageTab(p, c, s);
    if (st == "pill") return Pill(p, c, s);
    if (st == "radio") return Radio(p, c, s);
    if (st == "check") return Check(p, c, s);
    if (st == "key") return KeyCap(p, c, s);
    if (st == "slider") return Slider(p, c, s);
    if (st == "dial") return Dial(p, c, s);
    if (st == "spin") return Spin(p, c, s);
    if (st == "swatch") return Swatch(p, c, s);
    if (st == "progress") return Progress(p, c, s);
    if (st == "row") return Row(p, c, s);
    if (st == "dropdown") return Dropdown(p, c, s);
    if (st == "mouse") return PaintMouse(p, c.rect, 0);
    // The error names the item's source line.
    throw std::runtime_error("line " + std::to_string(c.line) + ": unknown control style " + st.toStdString());
}

}  // namespace

// The pixel size is never below 6, and full hinting is asked for.
QFont ArtFont(int pixelSize, bool bold) {
    QFont f("DejaVu Sans");
    f.setPixelSize(std::max(6, pixelSize));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QImage PaintSurface(const SurfaceLayout& layout, ControlState state, const QString& skipStyle) {
    QImage image(layout.width, layout.height, QImage::Format_RGB32);
    // The image is filled with kBase, then the background goes on, then the items in list order,
    // so later items cover earlier ones.
    image.fill(kBase);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    PaintBackground(p, layout);
    for (const LayoutItem& item : layout.items) {
        // Each item's painting is wrapped in save/restore, so pen, brush, clip and render hints
        // never carry over to the next item.
        p.save();
        switch (item.kind) {
            case ItemKind::Box: PaintBox(p, item); break;
            case ItemKind::Text: PaintText(p, item); break;
            case ItemKind::Glyph: DrawGlyph(p, item.style, item.rect, kTextMuted); break;
            case ItemKind::Control:
                // Only controls are left out by skipStyle; a box of the same style is still
                // painted. The mouse pictures are built this way, from the Button page painted
                // without its "mouse" control.
                if (item.style == skipStyle) break;
                // Each control is confined to its own rectangle, as the engine cuts it.
                p.setClipRect(item.rect);
                PaintControl(p, item, state);
                break;
        }
        p.restore();
    }
    // With corner 0 no outline is drawn.
    if (layout.corner > 0) {
        // A fine outline along the window's edge.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x2E, 0x33, 0x3E), 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, layout.width - 1, layout.height - 1), layout.corner, layout.corner);
    }
    return image;
}

// The surface's shape is black on a white image, drawn without antialiasing so each pixel is pure
// black or white; with a corner radius the cut-off corners stay white.
QImage PaintMask(const SurfaceLayout& layout) {
    QImage mask(layout.width, layout.height, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (layout.corner > 0) {
        p.drawRoundedRect(QRect(0, 0, layout.width, layout.height), layout.corner, layout.corner);
    } else {
        p.drawRect(QRect(0, 0, layout.width, layout.height));
    }
    return mask;
}

}  // namespace quelvard::art
