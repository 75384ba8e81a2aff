// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which application has the keyboard focus, as the desktop pushes it (never polled): a
// route per kind of session. A route reports the focused window's application ids and,
// where the desktop gives it, its process id, or that nothing is focused (every route
// reports that between two windows). Window titles are never read.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quelvard {

struct FocusedApp {
    // Most specific first (X11: the WM_CLASS class, then its instance name); empty when
    // nothing is focused or the window names no application.
    std::vector<std::string> AppIds;
    std::optional<std::int64_t> Pid;
    bool operator==(const FocusedApp&) const = default;
};

class FocusRoute {
public:
    virtual ~FocusRoute() = default;
    // The route's name as the user reads it ("x11").
    virtual std::string Name() const = 0;
    // Starts watching: the focus at the start is reported first, then each change, from
    // the event loop. onLost is called once when the route stops working (the display
    // went away) with the reason; no report follows. False with the reason in error when
    // the route cannot start.
    virtual bool Start(std::function<void(const FocusedApp&)> onFocus, std::function<void(const std::string&)> onLost,
                       std::string& error) = 0;
    virtual void Stop() = 0;
};

}  // namespace quelvard
