// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/focus_route_choice.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace quelvard {
namespace {

// XDG_CURRENT_DESKTOP is a colon-separated list ("ubuntu:GNOME", "KDE"); names compare
// without regard to case.
bool NamesDesktop(std::string_view list, std::string_view desktop) {
    // Checks one entry per pass. An empty list is a single empty entry, which matches no non-empty
    // desktop name.
    while (true) {
        const auto colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (entry.size() == desktop.size() &&
            std::equal(entry.begin(), entry.end(), desktop.begin(), [](char a, char b) {
                // Lengths are compared first, then each byte after std::tolower, so "kde" in
                // "ubuntu:kde" matches "KDE".
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return true;
        }
        // The last entry has no colon after it. Otherwise skip past the colon, so "ubuntu:GNOME"
        // tests "GNOME" next.
        if (colon == std::string_view::npos) return false;
        list.remove_prefix(colon + 1);
    }
}

}  // namespace

FocusRouteChoice ChooseFocusRoute(const std::function<std::optional<std::string>(const char*)>& environment) {
    // An unset variable reads as empty, so unset and set-to-empty are treated alike.
    const auto value = [&](const char* name) { return environment(name).value_or(""); };
    const std::string session = value("XDG_SESSION_TYPE");
    const std::string display = value("DISPLAY");
    const std::string wayland = value("WAYLAND_DISPLAY");
    const std::string desktop = value("XDG_CURRENT_DESKTOP");
    // An explicit x11 session type wins even when WAYLAND_DISPLAY is also set.
    if (session == "x11") {
        if (display.empty()) return {FocusRouteKind::None, "an X11 session without DISPLAY"};
        return {FocusRouteKind::X11, "XDG_SESSION_TYPE is x11"};
    }
    // On Wayland the X server (XWayland) sees only its own clients' windows: not a route.
    if (session == "wayland" || !wayland.empty()) {
        // Only a session typed wayland can reach this with the socket variable empty. A set
        // WAYLAND_DISPLAY under any other session type goes on to the desktop check.
        if (wayland.empty()) return {FocusRouteKind::None, "a Wayland session without WAYLAND_DISPLAY"};
        // KDE is tested before GNOME, so a list naming both, e.g. "KDE:GNOME", picks KWin.
        if (NamesDesktop(desktop, "KDE")) return {FocusRouteKind::KWin, "a Plasma session on Wayland"};
        if (NamesDesktop(desktop, "GNOME")) return {FocusRouteKind::Gnome, "a GNOME session on Wayland"};
        // Any other Wayland desktop is tried through the foreign-toplevel manager. Whether it has
        // one is learned only when the route starts.
        return {FocusRouteKind::Wlroots, "a Wayland session (" + (desktop.empty() ? std::string("no desktop named") : desktop) +
                                             "): the compositor's foreign-toplevel manager"};
    }
    // With a session type other than x11 or wayland, or none at all, a set DISPLAY alone chooses
    // X11.
    if (!display.empty()) return {FocusRouteKind::X11, "DISPLAY is set and WAYLAND_DISPLAY is not"};
    // E.g. XDG_SESSION_TYPE=tty with neither display variable gives "a session of type 'tty'
    // without a display".
    if (!session.empty()) return {FocusRouteKind::None, "a session of type '" + session + "' without a display"};
    return {FocusRouteKind::None, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
}

}  // namespace quelvard
