// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/routes/make_focus_route.h"

#include "platform/gnome_shell/gnome_shell_focus_route.h"
#include "platform/kde/kwin_focus_route.h"
#include "platform/wayland/wlroots_focus_route.h"
#include "platform/x11/x11_focus_route.h"

namespace quelvard {

// Only the KWin route gets a path, to its script under dataDir. With the default empty dataDir
// this becomes the relative path kwin/quelvard-focus.js.
std::unique_ptr<FocusRoute> MakeFocusRoute(FocusRouteKind kind, EventPump& pump, const std::filesystem::path& dataDir) {
    switch (kind) {
        case FocusRouteKind::X11:
            return std::make_unique<X11FocusRoute>(pump);
        case FocusRouteKind::Wlroots:
            return std::make_unique<WlrootsFocusRoute>(pump);
        case FocusRouteKind::KWin:
            return std::make_unique<KWinFocusRoute>(pump, dataDir / "kwin" / "quelvard-focus.js");
        case FocusRouteKind::Gnome:
            return std::make_unique<GnomeShellFocusRoute>(pump);
        // None leaves the switch and reaches the null return below. A value outside the enum
        // reaches it too.
        case FocusRouteKind::None:
            break;
    }
    return nullptr;
}

}  // namespace quelvard
