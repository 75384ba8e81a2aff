// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window system lets the application do with its own windows, decided once from
// the Qt platform in use. On X11 an application places its top-level
// windows and grabs the keyboard; a Wayland compositor places every window itself (a
// dialog or menu is placed relative to its parent) and gives no client a keyboard grab,
// so there the application skips those calls instead of making calls that do nothing or
// print warnings. The offscreen platform keeps the positions it is given, as tests expect,
// and has no grab.

#include <QPoint>
#include <QStringView>

class QWidget;

namespace quelvard {

struct WindowSystemAbilities {
    // move() and setGeometry() of a top-level window place it on the screen.
    bool PlacesWindows = true;
    // QWindow::setKeyboardGrabEnabled takes the whole keyboard.
    bool GrabsKeyboard = false;
    // showNormal() brings a minimised window back. Wayland has no request for it and does
    // not tell a client that its window is minimised (Qt forgets the state at once): the
    // application remembers it and maps such a window anew.
    bool RestoresMinimised = true;
};

// The abilities of the Qt platform plugin of that name ("xcb", "wayland", "wayland-egl",
// "offscreen", ...). A platform this table does not know places windows and has no grab.
WindowSystemAbilities AbilitiesOfPlatform(QStringView platformName);

// The abilities of the platform this application runs on (QGuiApplication::platformName).
// Only after the application object exists.
WindowSystemAbilities ThisWindowSystem();

// Moves a top-level window to that place on the screen where the window system lets the
// application place windows; elsewhere the compositor has placed it and nothing is done.
void MoveTopLevel(QWidget& window, QPoint to);

}  // namespace quelvard
