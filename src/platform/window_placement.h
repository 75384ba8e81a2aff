// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a top-level window goes on its screen, in the screen's logical pixels. A window
// that fits the screen's available area (the screen less its panels) keeps the place its
// owner wants (centred on the screen or on the main window, ...), moved into the area as
// little as needed. A window larger than the area (a 739 x 484 window on a 1280 x 1024
// screen at a device pixel ratio of 2 is larger than the 640 x 512 area) still shows what
// is needed to use and move it:
// - wider: it covers the area's width, and its close control lies inside the area; from
//   there it stays as near the wanted place as it can (its left part goes first);
// - taller: its top edge, the title area by which it is dragged, lies at the area's top.
// A plain function, for every top-level window of the application.

#include "platform/pixel_buffer.h"

namespace quelvard {

// available: the available area (screen coordinates); wanted: the window's rectangle where
// its owner would put it; closeControl: the close control's rectangle in window coordinates
// (empty when the window has none: then its top-right corner counts). Returns the window's
// top-left corner.
PixelPoint PlaceWindow(const PixelRect& available, const PixelRect& wanted, const PixelRect& closeControl);

}  // namespace quelvard
