// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line symbols drawn into controls that carry no caption (window buttons, light modes,
// level bars, macro options). Language-neutral, so the artwork needs no text there.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace quelvard::art {

// Draws the named symbol centred in box; throws std::runtime_error for an unknown name.
void DrawGlyph(QPainter& p, const QString& name, const QRectF& box, const QColor& colour);

}  // namespace quelvard::art
