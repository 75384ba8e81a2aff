// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/hit_area.h"

#include <cmath>

namespace quelvard {

double VectorAngle(double dx, double dy) {
    if (dx == 0 && dy == 0) return 0;
    // atan2 gives (-180, 180] degrees after conversion; negatives wrap, so straight up on the
    // screen, (0, -1), is -90 and becomes 270.
    double a = std::atan2(dy, dx) * 57.29577951308232;
    if (a < 0) a += 360;
    return a;
}

double AngleBetween(TPoint centre, TPoint a, TPoint p) {
    double angle = VectorAngle(static_cast<double>(p.x) - centre.x, static_cast<double>(p.y) - centre.y) -
                   VectorAngle(static_cast<double>(a.x) - centre.x, static_cast<double>(a.y) - centre.y);
    // A point just before a in the clockwise direction comes out near 360, not negative.
    if (angle < 0) angle += 360;
    return angle;
}

namespace {
bool InRectEdges(const TRect& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}
}  // namespace

bool HitTest(const THitArea& area, int x, int y, const TRect* thumbRect) {
    if (!InRectEdges(area.Rect, x, y)) return false;
    if (!area.Round) return true;
    const double dx = static_cast<double>(x) - area.Centre.x;
    const double dy = static_cast<double>(y) - area.Centre.y;
    // The distance is truncated, so a point 40.9 away still lies within an outer radius of 40.
    const long long d = static_cast<long long>(std::sqrt(dx * dx + dy * dy));
    if (d > area.OuterRadius) return false;
    if (area.InnerRadius >= 1 && d < area.InnerRadius) return false;
    if (!area.Sector) return true;
    if (AngleBetween(area.Centre, area.SectorStart, TPoint{x, y}) <= area.Sweep) return true;
    // The thumb rectangle only admits points that already passed Rect and the ring but fall
    // outside the sweep.
    return thumbRect != nullptr && InRectEdges(*thumbRect, x, y);
}

}  // namespace quelvard
