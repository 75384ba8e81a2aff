// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// THitArea: one clickable region of a skin control with its own hover/press/click state.

#include "platform/pixel_buffer.h"

namespace quelvard {

using TRect = PixelRect;
using TPoint = PixelPoint;

struct THitArea {
    TRect Rect;                  // surface coordinates
    bool Round = false;          // a ring around Centre
    bool Sector = false;         // the ring is limited to the sector SectorStart..SectorEnd
    int OuterRadius = -1;
    int InnerRadius = -1;
    int MidRadius = -1;          // (outer + inner) / 2: where a round slider's thumb runs
    TPoint Centre{-1, -1};
    TPoint SectorStart{-1, -1};
    TPoint SectorEnd{-1, -1};
    double Sweep = 360.0;        // sector width in degrees, clockwise on the screen
    double StartAngle = 0.0;     // angle of SectorStart
    bool Down = false;           // shown pressed (or checked)
    bool Over = false;           // the cursor is over it
    bool Pressed = false;        // the button went down on it and is still held
    bool Clicked = false;        // a completed click waits to be handled
};

// Angle of (dx, dy) in degrees in [0, 360), clockwise on the screen (y grows downwards);
// 0 for the zero vector.
double VectorAngle(double dx, double dy);
// Angle from point a to point p around centre c, in [0, 360).
double AngleBetween(TPoint centre, TPoint a, TPoint p);

// Whether (x, y) lies in the area: inside Rect (edges included) and, for a round area,
// on the ring and within the sector. thumbRect: for sliders, a point in the thumb's
// rectangle also hits a sector (pass nullptr otherwise).
bool HitTest(const THitArea& area, int x, int y, const TRect* thumbRect);

}  // namespace quelvard
