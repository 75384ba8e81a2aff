// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus route of a GNOME session on Wayland. No client may ask GNOME Shell which window
// has the focus there (org.gnome.Shell.Introspect refuses, Eval is refused), so our shell
// extension (data/gnome-shell/) tells it: FocusChanged at each change, GetFocus for the
// start, from the shell's own connection. The route listens on a session-bus connection of
// its own (the DbusClient, in the event loop, so it runs in the Qt application and in the
// command line's poll() loop alike) and takes a signal only from the current owner of
// org.gnome.Shell, any other sender's being ignored.
//
// Start asks GetFocus and waits for its answer (the event loop runs meanwhile, 5 s at
// most); when the extension does not answer, it says why from the shell's own account of
// its extensions (not installed, not enabled, failed, not for this shell), naming the
// variant that this shell's version runs. Running, it follows the extension being disabled
// (nothing focused is reported, no focus being known) and enabled again, and a shell that
// replaces the one before; the shell leaving the bus, or the bus going, ends it (onLost).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/event_pump.h"
#include "platform/focus_route.h"

namespace quelvard {

class DbusClient;
class DbusMessage;
class DbusSlot;

class GnomeShellFocusRoute final : public FocusRoute {
public:
    // busAddress: the session bus to connect to, empty for the user's own.
    explicit GnomeShellFocusRoute(EventPump& pump, std::string busAddress = {});
    ~GnomeShellFocusRoute() override;
    GnomeShellFocusRoute(const GnomeShellFocusRoute&) = delete;
    GnomeShellFocusRoute& operator=(const GnomeShellFocusRoute&) = delete;

    std::string Name() const override { return "gnome-shell"; }
    bool Start(std::function<void(const FocusedApp&)> onFocus, std::function<void(const std::string&)> onLost,
               std::string& error) override;
    void Stop() override;

private:
    bool StartWatching(std::string& error);
    bool Connect(std::string& error);
    // GetFocus of the current owner; its answer (or error) goes to Answered.
    void AskFocus();
    void Answered(const DbusMessage& reply);
    void FocusSignal(const DbusMessage& signal);
    void ExtensionStateSignal(const DbusMessage& signal);
    void OwnerChanged(const std::string& owner);
    void Report(const FocusedApp& app);
    void Lose(const std::string& reason);
    std::string NotRunningReason(const std::string& callError);

    EventPump& pump_;
    std::string address_;
    std::unique_ptr<DbusClient> bus_;
    std::unique_ptr<DbusSlot> focusMatch_;
    std::unique_ptr<DbusSlot> stateMatch_;
    std::unique_ptr<DbusSlot> pending_;  // the GetFocus call awaiting its answer
    std::string owner_;                  // the unique name of org.gnome.Shell's owner
    std::string shellVersion_;
    // The current owner's GetFocus has been answered: its signals are newer than the answer
    // from then on (a sender's messages keep their order), older before.
    bool answered_ = false;
    std::string answerError_;  // the D-Bus error of the last GetFocus, empty when it answered
    std::optional<FocusedApp> last_;
    std::function<void(const FocusedApp&)> onFocus_;
    std::function<void(const std::string&)> onLost_;
    bool starting_ = false;
    std::string lostDuringStart_;
};

}  // namespace quelvard
