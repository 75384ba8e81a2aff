// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/routes/make_focus_route.h"

#include "platform/wayland/wlroots_focus_route.h"
#include "platform/x11/x11_focus_route.h"

namespace quelvard {

std::unique_ptr<FocusRoute> MakeFocusRoute(FocusRouteKind kind, EventPump& pump) {
    switch (kind) {
        case FocusRouteKind::X11:
            return std::make_unique<X11FocusRoute>(pump);
        case FocusRouteKind::Wlroots:
            return std::make_unique<WlrootsFocusRoute>(pump);
        case FocusRouteKind::KWin:
        case FocusRouteKind::Gnome:
        case FocusRouteKind::None:
            break;
    }
    return nullptr;
}

}  // namespace quelvard
