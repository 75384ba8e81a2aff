// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The top view of the mouse with its thirteen buttons. One geometry serves the Button
// page's picture area, the fourteen mouse pictures (button j marked in picture j) and the
// button areas ("BtnExt1".."BtnExt13") of the Button page's description file.

#include <QPainter>
#include <QRect>

namespace quelvard::art {

inline constexpr int kMouseButtons = 13;

// Draws the mouse into box (any size; drawn at the aspect of 200 x 300, centred);
// button `marked` (1..13) is lit, 0 marks none.
void PaintMouse(QPainter& p, const QRectF& box, int marked);

// The bounding rectangle of button j (1..13) when the mouse is drawn into box.
QRect MouseButtonBounds(const QRectF& box, int j);

}  // namespace quelvard::art
