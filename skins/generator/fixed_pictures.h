// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of fixed name: the slider thumb, the battery pictures (cut from the frame
// they are shown in), the mouse pictures of the Button page (cut from that page) and the
// two tray icons.

#include <QImage>
#include <QRect>

namespace quelvard::art {

// "scroll_arrow_down.bmp": a round knob on the key colour, which the engine reads from the
// picture's pixel (0, height / 2).
QImage PaintThumb();

// Battery picture `level` (-1 = no reading, 0 = empty .. 6 = full) over the background
// cut from the frame's Normal picture at the picture slot.
QImage PaintBattery(const QImage& background, int level);

// Mouse picture j (0 = no button marked) over the page background at the picture area.
QImage PaintMousePicture(const QImage& background, int j);

// The tray icons: connected, and receiver unplugged.
QImage PaintTrayIcon(bool connected, int size);

}  // namespace quelvard::art
