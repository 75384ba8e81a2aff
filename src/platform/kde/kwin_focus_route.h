// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus route of KDE Plasma (KWin, on Wayland and on X11): no client may ask KWin
// which window is active, so a small KWin script tells us. At Start the route connects to
// the session bus (a connection of its own, its descriptor in the event loop, so it runs
// in the Qt application and in the command line's poll() loop alike), writes a copy of the
// script template (data/kwin/quelvard-focus.js, installed with the application's data)
// into the user's private runtime folder with its own unique bus name filled in, and has
// KWin load it (org.kde.KWin /Scripting loadScript, under a plugin name of this process's
// own) and run it: the script's object is /Scripting/Script<id> on Plasma 6 and /<id> on
// Plasma 5.27, tried in that order. The script calls back Focus on our connection with the
// active window's resource class and name, .desktop file name and pid (never its caption)
// at its start and at each activation; a call from anyone but the current owner of
// org.kde.KWin is refused and ignored. Stop unloads the script. KWin leaving the bus (or
// the bus going away) ends the route with onLost. Two watchers (the application and
// quelvardctl app watch) each load their own script and are each called back alone.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/dbus/dbus_client.h"
#include "platform/event_pump.h"
#include "platform/focus_route.h"

namespace quelvard {

class KWinFocusRoute final : public FocusRoute {
public:
    // scriptTemplate: the installed template. busAddress: empty for the session bus.
    // runtimeDir: the private folder for the script's copy, empty for $XDG_RUNTIME_DIR.
    KWinFocusRoute(EventPump& pump, std::filesystem::path scriptTemplate, std::string busAddress = {},
                   std::filesystem::path runtimeDir = {});
    ~KWinFocusRoute() override;
    KWinFocusRoute(const KWinFocusRoute&) = delete;
    KWinFocusRoute& operator=(const KWinFocusRoute&) = delete;

    std::string Name() const override { return "kwin"; }
    bool Start(std::function<void(const FocusedApp&)> onFocus, std::function<void(const std::string&)> onLost,
               std::string& error) override;
    void Stop() override;

    // The plugin name the script is loaded under: this process's id and the route's number
    // in it, so that no two watchers share one.
    const std::string& PluginName() const { return plugin_; }

private:
    bool WriteScript(std::string& error);
    void Load(bool again);
    void Run(int id, bool plasma6);
    bool OnFocusCall(const DbusMessage& call, std::string& errorName, std::string& errorMessage);
    void Fail(const std::string& reason);
    void RemoveScript();

    EventPump& pump_;
    std::filesystem::path template_;
    std::string busAddress_;
    std::filesystem::path runtimeDir_;
    std::string plugin_;
    std::filesystem::path script_;  // the copy written for this run, empty when none
    std::unique_ptr<DbusClient> bus_;
    std::unique_ptr<DbusSlot> method_;
    std::unique_ptr<DbusSlot> pending_;
    std::function<void(const FocusedApp&)> onFocus_;
    std::function<void(const std::string&)> onLost_;
    FocusedApp last_;
    bool reported_ = false;
    std::string kwinOwner_;  // org.kde.KWin's owner at the start
    bool loadAsked_ = false;
    bool failing_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quelvard
