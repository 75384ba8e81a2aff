// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints one surface of the default skin set in one of its four states. The four state
// pictures share the background and differ only inside the controls' rectangles, as the
// skin engine cuts each control's look out of the picture of its state.

#include <QImage>

#include "layout_file.h"

namespace quelvard::art {

enum class ControlState { Normal, Over, Down, Disable };

// skipStyle: a control style left out (the mouse pictures need the page without the mouse).
QImage PaintSurface(const SurfaceLayout& layout, ControlState state, const QString& skipStyle = {});

// The window shape: black inside the rounded outline, white (transparent) outside.
QImage PaintMask(const SurfaceLayout& layout);

// The font the artwork uses for its own texts and numbers.
QFont ArtFont(int pixelSize, bool bold);

}  // namespace quelvard::art
