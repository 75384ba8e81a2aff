// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The round area of a dial control, shared by its drawing and its description line:
// centre, ring radii and the two points that bound its sector.

#include <QPoint>
#include <cmath>

#include "layout_file.h"

namespace quelvard::art {

struct DialGeometry {
    QPoint centre;
    int outer = 0;
    int inner = 0;
    QPoint start;  // on the ray where the sector begins (clockwise on the screen)
    QPoint end;    // on the ray where it ends
};

inline DialGeometry DialOf(const LayoutItem& c) {
    DialGeometry g;
    g.centre = QPoint(c.rect.left() + c.rect.width() / 2, c.rect.top() + c.rect.height() / 2);
    g.outer = c.rect.width() / 2 - 1;
    g.inner = g.outer - c.IntOption("ring", 16);
    const auto onRay = [&](double degrees) {
        const double a = degrees * M_PI / 180.0;
        return QPoint(g.centre.x() + int(std::lround(std::cos(a) * g.outer)),
                      g.centre.y() + int(std::lround(std::sin(a) * g.outer)));
    };
    g.start = onRay(c.IntOption("from", 135));
    g.end = onRay(c.IntOption("to", 45));
    return g;
}

}  // namespace quelvard::art
