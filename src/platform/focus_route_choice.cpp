// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/focus_route_choice.h"

namespace quelvard {

FocusRouteChoice ChooseFocusRoute(const std::function<std::optional<std::string>(const char*)>& environment) {
    const auto value = [&](const char* name) { return environment(name).value_or(""); };
    const std::string session = value("XDG_SESSION_TYPE");
    const std::string display = value("DISPLAY");
    const std::string wayland = value("WAYLAND_DISPLAY");
    if (session == "x11") {
        if (display.empty()) return {FocusRouteKind::None, "an X11 session without DISPLAY"};
        return {FocusRouteKind::X11, "XDG_SESSION_TYPE is x11"};
    }
    // On Wayland the X server (XWayland) sees only its own clients' windows: no route.
    if (session == "wayland" || !wayland.empty()) {
        return {FocusRouteKind::None, "a Wayland session: no focus route for it here yet"};
    }
    if (!display.empty()) return {FocusRouteKind::X11, "DISPLAY is set and WAYLAND_DISPLAY is not"};
    if (!session.empty()) return {FocusRouteKind::None, "a session of type '" + session + "' without a display"};
    return {FocusRouteKind::None, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
}

}  // namespace quelvard
