// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus route of a wlroots compositor (sway, labwc, Hyprland, wayfire): its
// foreign-toplevel manager (zwlr_foreign_toplevel_manager_v1) names every toplevel window
// with its app_id and whether it is activated (ToplevelFocus keeps that). The route holds a
// Wayland connection of its own, its descriptor in the event loop, so it runs in the Qt
// application on either of Qt's platforms (Wayland or XWayland) and in the command line's
// poll() loop alike. Start waits for the compositor's answer a bounded time, twice: for
// its globals (a compositor without the manager is named as the reason) and for the windows
// that exist; after that nothing blocks. The protocol gives no process id.

#include <memory>
#include <string>

#include "platform/event_pump.h"
#include "platform/focus_route.h"

namespace quelvard {

class WlrootsFocusRoute final : public FocusRoute {
public:
    // How long Start waits for each of its two answers from the compositor.
    static constexpr int kAnswerTimeoutMs = 5000;

    explicit WlrootsFocusRoute(EventPump& pump);
    ~WlrootsFocusRoute() override;
    WlrootsFocusRoute(const WlrootsFocusRoute&) = delete;
    WlrootsFocusRoute& operator=(const WlrootsFocusRoute&) = delete;

    std::string Name() const override { return "wlroots"; }
    bool Start(std::function<void(const FocusedApp&)> onFocus, std::function<void(const std::string&)> onLost,
               std::string& error) override;
    void Stop() override;

private:
    struct Connection;
    void Readable();
    void Lose(const std::string& why);
    void Report();

    EventPump& pump_;
    std::unique_ptr<Connection> w_;
    std::unique_ptr<FdWatch> watch_;
    std::function<void(const FocusedApp&)> onFocus_;
    std::function<void(const std::string&)> onLost_;
};

}  // namespace quelvard
