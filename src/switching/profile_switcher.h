// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which profile the mouse should hold while the user moves between applications, and when
// to write it. Plain logic on the loop's timers: the application feeds it the focus as a
// route reports it, the main window shown or hidden, the mouse's arrival and unplug, the
// switch on or off, its own profile (the default), and the end of each write; it asks for
// a write of one profile and says what the mouse holds.
//
// The rules it follows:
// - The default profile (the user's own, chosen in the window) is wanted while switching is
//   off, while the main window is shown (the user edits it, so the mouse keeps it), and for
//   an application without a rule.
// - Focus must stay on one application for the settle time (400 ms) before its profile is
//   wanted. A report of no focus, or of one of our own windows or menus, is ignored: it
//   leaves the settled application and the mouse alone, and cancels a pending one (focus
//   did not stay there). Focus moving back to the settled application cancels a pending
//   one as well.
// - One write at a time. During a write only the latest wanted profile is kept; when the
//   write ends, one more write follows if, and only if, the wanted profile differs from what
//   the mouse then holds. Intermediate profiles are never written.
// - A write that failed is not tried again for the same profile until something changes
//   (another settled focus, an arrival, the window, the switch, the default, the rules), so
//   a mouse that does not answer is not written in a loop.
// - Unplug drops a pending focus's wait and forgets what the mouse held; the latest
//   reported focus is kept. An arrival writes nothing itself: the application writes its
//   own profile at an arrival and says so with MouseWritten; the switcher then follows
//   with the profile the latest focus wants, if it differs.
// - The main window hidden: the latest focus reported meanwhile waits the settle time
//   again, then its profile is wanted.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_pump.h"

namespace quelvard {

// What the mouse holds, as far as this side knows: a profile index (0-based) and, when a
// rule chose it, the application id of that rule.
struct HeldProfile {
    int Profile = 0;
    std::string AppId;
    bool operator==(const HeldProfile&) const = default;
};

enum class SwitchWriteResult {
    Written,  // every command answered: the mouse holds the profile
    Failed,   // the write began and did not end well: the mouse holds part of something
    Refused,  // another write ran, nothing was sent
};

class ProfileSwitcher {
public:
    static constexpr int kSettleMs = 400;

    // Rule of an application id: the profile index, or none.
    using RuleLookup = std::function<std::optional<int>(const std::string& appId)>;
    // Asks for a write of the profile index into the mouse. The owner answers each request
    // with exactly one WriteEnded, from inside this call (a write that runs the loop while
    // it waits) or later.
    using WriteRequest = std::function<void(int profile)>;

    ProfileSwitcher(EventPump& pump, RuleLookup rules, WriteRequest write, int defaultProfile);
    ~ProfileSwitcher();
    ProfileSwitcher(const ProfileSwitcher&) = delete;
    ProfileSwitcher& operator=(const ProfileSwitcher&) = delete;

    // Called whenever what the mouse holds (Held()) changes.
    void SetHeldObserver(std::function<void()> observer) { heldObserver_ = std::move(observer); }

    // A focus report: the application's ids, the first with a rule decides (empty: no
    // focus); own: a window or menu of this application.
    void Focus(const std::vector<std::string>& appIds, bool own);
    void MainWindowShown(bool shown);
    void SetEnabled(bool enabled);
    void SetDefaultProfile(int profile);
    // The rules changed (a rule added, removed or read again).
    void RulesChanged();
    void MouseArrived();
    void MouseUnplugged();
    // The application wrote a profile itself (Apply, the write at an arrival).
    void MouseWritten(int profile, bool written);
    void WriteEnded(SwitchWriteResult result);

    std::optional<HeldProfile> Held() const { return held_; }
    bool Writing() const { return writing_; }
    bool Enabled() const { return enabled_; }

private:
    HeldProfile Wanted() const;
    void Settled();
    // Starts the writes that are due; nothing while one runs.
    void Evaluate();
    void SetHeld(std::optional<HeldProfile> held);
    void Changed() { failed_.reset(); }

    EventPump& pump_;
    RuleLookup rules_;
    WriteRequest write_;
    std::function<void()> heldObserver_;
    std::unique_ptr<Timer> settle_;
    int defaultProfile_;
    bool enabled_ = true;
    bool windowShown_ = false;
    bool connected_ = false;
    // Whether the owner's own write (an arrival's) is awaited before following it.
    bool awaitingOwnerWrite_ = false;
    std::vector<std::string> latest_;   // the latest application reported
    std::vector<std::string> settled_;  // the application focus stayed on
    std::optional<HeldProfile> held_;
    bool writing_ = false;
    bool inWriteCall_ = false;
    HeldProfile inFlight_;
    std::optional<int> failed_;
};

}  // namespace quelvard
