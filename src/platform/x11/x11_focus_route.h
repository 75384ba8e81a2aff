// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus route of an X11 session under any window manager that names the active
// window: the root window's _NET_ACTIVE_WINDOW, watched through PropertyNotify on a
// connection of its own (its descriptor in the event loop, so it runs in the Qt application
// and in the command line's poll() loop alike), then that window's WM_CLASS. The process
// id comes from the X-Resource extension (the server knows each local client's pid, so
// clients that set no _NET_WM_PID have one too), else from _NET_WM_PID.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/event_pump.h"
#include "platform/focus_route.h"

namespace quelvard {

class X11FocusRoute final : public FocusRoute {
public:
    // display: the X display to open, empty for $DISPLAY.
    explicit X11FocusRoute(EventPump& pump, std::string display = {});
    ~X11FocusRoute() override;
    X11FocusRoute(const X11FocusRoute&) = delete;
    X11FocusRoute& operator=(const X11FocusRoute&) = delete;

    std::string Name() const override { return "x11"; }
    bool Start(std::function<void(const FocusedApp&)> onFocus, std::function<void(const std::string&)> onLost,
               std::string& error) override;
    void Stop() override;

private:
    struct Connection;
    void Readable();
    void ReportActive();
    void Report(std::uint32_t window);

    EventPump& pump_;
    std::string display_;
    std::unique_ptr<Connection> x_;
    std::unique_ptr<FdWatch> watch_;
    std::function<void(const FocusedApp&)> onFocus_;
    std::function<void(const std::string&)> onLost_;
    std::uint32_t lastWindow_ = 0;
    bool reported_ = false;
};

}  // namespace quelvard
