// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A profile per application, put together: the rules file, the session's focus route, the
// switcher and the writes it asks for, fed by what the application sees (the main window
// shown or hidden, the mouse connected or not, the end of every profile write).
//
// - The rules are read at Start and again at each RulesFileChanged (the owner watches the
//   file's folder: quelvardctl and editors replace the file by a rename). A file with bad
//   lines keeps its good rules, and its problems ("FILE:LINE: reason") are reported once per
//   reading that differs from the last; an unreadable file keeps the rules read before.
// - The focus route reports the focused application; a report of one of this process's
//   own windows (its pid, or on Wayland, where there is none, one of its own ids) counts
//   as own and never switches. A route that cannot start is told on the log only while
//   there are rules it leaves without effect; RouteStatus always says it. The ids of the
//   last applications focused are kept, most recent first, for a rule to be made from
//   (never titles).
// - A switch writes the profile through ProfileSync::SyncProfileIndexToDevice: the mouse
//   only, no file. The application's own writes (Apply, OK, Reset, the write at a
//   receiver's arrival) come back through ProfileWriteEnded and tell the switcher what the
//   mouse holds; the user's own profile (the store's current one) is the default.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_rules/app_rules.h"
#include "app_rules/app_rules_file.h"
#include "device/device_observers.h"
#include "device/profile_sync.h"
#include "platform/event_pump.h"
#include "platform/focus_route.h"
#include "platform/focus_route_choice.h"
#include "profiles/profile_store.h"
#include "switching/profile_switcher.h"

namespace quelvard {

class AppSwitching : public ProfileWriteObserver {
public:
    static constexpr std::size_t kRecentApps = 8;

    struct Context {
        EventPump& Pump;
        std::filesystem::path RulesFile;
        ProfileSync& Sync;
        const ProfileStore& Store;
        // The route the session offers (null: none) and why it was chosen.
        std::unique_ptr<FocusRoute> Route;
        FocusRouteChoice Choice;
        // This process: its pid, and the ids its windows carry where a route gives no pid.
        std::int64_t OwnPid = 0;
        std::vector<std::string> OwnAppIds;
        // A message for the user's log (bad lines of the rules file, a route that stopped).
        std::function<void(const std::string&)> Report;
    };

    explicit AppSwitching(Context context);
    ~AppSwitching() override;
    AppSwitching(const AppSwitching&) = delete;
    AppSwitching& operator=(const AppSwitching&) = delete;

    // Reads the rules and starts the route.
    void Start();
    void RulesFileChanged();
    void MainWindowShown(bool shown);
    void OnlineStateChanged(bool connected);
    void ProfileWriteEnded(SyncOutcome outcome) override;

    // Switching on or off, written into the rules file (which then is read again). False
    // with the reason in error when the file could not be read or written.
    bool SetEnabled(bool enabled, std::string& error);
    // A rule of appId for profile index 0..4, or none, written into the rules file the same
    // way (which then is read again); false with the reason in error when the file could not
    // be read or written, or the id is not one a rule can hold.
    bool SetRule(const std::string& appId, int profileIndex, std::string& error);
    bool RemoveRule(const std::string& appId, std::string& error);
    bool Enabled() const { return switcher_.Enabled(); }
    // What the mouse holds, when known.
    std::optional<HeldProfile> Held() const { return switcher_.Held(); }
    // The focus route in use ("x11"), or empty; and the reason for it or for having none,
    // or why it stopped.
    std::string RouteName() const { return routeRunning_ ? route_->Name() : std::string(); }
    const std::string& RouteStatus() const { return routeStatus_; }
    // The applications focused lately, most recent first (their most specific id).
    const std::deque<std::string>& RecentApps() const { return recent_; }
    const AppRules& Rules() const { return rules_; }
    // What the last reading of the rules file could not take ("FILE:LINE: reason"), or why
    // the file could not be read.
    const std::vector<std::string>& Problems() const { return lastProblems_; }
    const std::filesystem::path& RulesFile() const { return rulesFile_; }

    // Called whenever what the tray shows may have changed (what the mouse holds, the
    // switch, the route, the rules).
    std::function<void()> OnChanged;

private:
    void ReadRules();
    // Reads the file, lets change edit it, writes it when change returns true, reads it again.
    bool Rewrite(const std::function<bool(AppRulesFile&)>& change, std::string& error);
    void Focused(const FocusedApp& app);
    void Write(int profile);
    void Changed();

    EventPump& pump_;
    std::filesystem::path rulesFile_;
    ProfileSync& sync_;
    const ProfileStore& store_;
    std::unique_ptr<FocusRoute> route_;
    std::int64_t ownPid_;
    std::vector<std::string> ownAppIds_;
    std::function<void(const std::string&)> report_;
    AppRules rules_;
    std::vector<std::string> lastProblems_;
    ProfileSwitcher switcher_;
    bool routeRunning_ = false;
    std::string routeStatus_;
    std::deque<std::string> recent_;
    bool connected_ = false;
    bool switchWriting_ = false;
    // The outcome of the application's own write while no mouse counted as connected (the
    // write at an arrival comes before the connection is announced).
    std::optional<bool> arrivalWrite_;
    // Posted writes run only while this object lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quelvard
