// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PlaceWindow (platform/window_placement.h) on the screen a top-level window is to show on:
// the screen under the wanted rectangle's centre, else the window's own screen, else the
// primary one. Where the window system places windows itself (Wayland), the move that
// uses the result has no effect.

#include <QPoint>
#include <QRect>

#include "platform/pixel_buffer.h"

class QWidget;

namespace quelvard {

QPoint PlacedOnScreen(const QWidget& window, const QRect& wanted, const PixelRect& closeControl = {});

}  // namespace quelvard
