// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus route a session offers, chosen from its environment, with the reason for it
// (or for having none) in words for the user.

#include <functional>
#include <optional>
#include <string>

namespace quelvard {

// X11: any window manager's _NET_ACTIVE_WINDOW. KWin: a script loaded into KDE's window
// manager (Plasma on Wayland). Gnome: the shell extension we ship. Wlroots: the compositor's
// foreign-toplevel manager (sway, labwc, Hyprland, wayfire); whether the compositor offers
// it is known only once the route asks its registry.
enum class FocusRouteKind { None, X11, KWin, Gnome, Wlroots };

struct FocusRouteChoice {
    FocusRouteKind Kind = FocusRouteKind::None;
    std::string Reason;
};

// environment returns a variable's value, or nothing when it is not set.
FocusRouteChoice ChooseFocusRoute(const std::function<std::optional<std::string>(const char*)>& environment);

}  // namespace quelvard
