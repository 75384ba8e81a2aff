// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/window_placement.h"

namespace quelvard {

QPoint PlacedOnScreen(const QWidget& window, const QRect& wanted, const PixelRect& closeControl) {
    // The centre picks the screen, so a rectangle that straddles two screens goes to the one
    // holding its midpoint.
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (screen == nullptr) screen = window.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // With no screen at all, the wanted position is returned unchanged.
    if (screen == nullptr) return wanted.topLeft();
    const QRect a = screen->availableGeometry();
    // Left plus width is used instead of QRect::right(), which is one pixel less: x 0 with width
    // 1920 gives 1920.
    const PixelPoint p = PlaceWindow({a.left(), a.top(), a.left() + a.width(), a.top() + a.height()},
                                     {wanted.left(), wanted.top(), wanted.left() + wanted.width(),
                                      wanted.top() + wanted.height()},
                                     closeControl);
    return {p.x, p.y};
}

}  // namespace quelvard
