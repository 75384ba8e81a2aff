// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window_system.h"

#include <QGuiApplication>
#include <QWidget>

namespace quelvard {

WindowSystemAbilities AbilitiesOfPlatform(QStringView platformName) {
    // Qt names its Wayland plugins "wayland", "wayland-egl", "wayland-brcm", ...
    if (platformName.startsWith(u"wayland"))
        return {.PlacesWindows = false, .GrabsKeyboard = false, .RestoresMinimised = false};
    // The X server gives a client the whole keyboard; the other platforms' grab, where Qt
    // has one, covers only the application's own windows, which the hook's filter sees anyway.
    if (platformName == u"xcb") return {.PlacesWindows = true, .GrabsKeyboard = true, .RestoresMinimised = true};
    return {.PlacesWindows = true, .GrabsKeyboard = false, .RestoresMinimised = true};
}

WindowSystemAbilities ThisWindowSystem() { return AbilitiesOfPlatform(QGuiApplication::platformName()); }

void MoveTopLevel(QWidget& window, QPoint to) {
    if (ThisWindowSystem().PlacesWindows) window.move(to);
}

}  // namespace quelvard
