// SPDX-License-Identifier: GPL-3.0-or-later
#include "switching/app_switching.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app_rules/app_id.h"
#include "app_rules/app_rules_file.h"

namespace quelvard {

AppSwitching::AppSwitching(Context context)
    : pump_(context.Pump), rulesFile_(std::move(context.RulesFile)), sync_(context.Sync), store_(context.Store),
      route_(std::move(context.Route)), ownPid_(context.OwnPid), ownAppIds_(std::move(context.OwnAppIds)),
      report_(std::move(context.Report)),
      switcher_(
          context.Pump, [this](const std::string& id) { return rules_.ProfileFor(id); },
          [this](int profile) { Write(profile); }, context.Store.CurrentProfileIndex) {
    routeStatus_ = context.Choice.Reason;
    if (!route_) {
        routeStatus_ = context.Choice.Kind == FocusRouteKind::None
                           ? "no focus route: " + context.Choice.Reason
                           : "no focus route: " + context.Choice.Reason + ", a route this build does not have";
    }
    switcher_.SetHeldObserver([this] { Changed(); });
}

AppSwitching::~AppSwitching() {
    if (routeRunning_) route_->Stop();
}

void AppSwitching::Start() {
    ReadRules();
    if (route_) {
        std::string error;
        routeRunning_ = route_->Start([this](const FocusedApp& app) { Focused(app); },
                                      [this](const std::string& why) {
                                          routeRunning_ = false;
                                          routeStatus_ = route_->Name() + " stopped: " + why;
                                          if (report_) report_(routeStatus_);
                                          Changed();
                                      },
                                      error);
        if (!routeRunning_) {
            routeStatus_ = route_->Name() + ": " + error;
            // Told when the user has rules that now cannot act; otherwise the rules window
            // says it where the user sets them up.
            if (report_ && rules_.Switching && !rules_.Rules().empty())
                report_("no profile per application: " + routeStatus_);
        }
    }
    Changed();
}

void AppSwitching::RulesFileChanged() { ReadRules(); }

void AppSwitching::ReadRules() {
    const AppRulesFile file = AppRulesFile::Read(rulesFile_);
    if (!file.Readable()) {
        // The rules read before stay; the reason is told once until it changes.
        std::vector<std::string> problem{file.UnreadableMessage()};
        if (problem != lastProblems_ && report_) report_(problem.front() + "; the rules read before stay");
        lastProblems_ = std::move(problem);
        return;
    }
    std::vector<std::string> problems = file.ProblemMessages();
    if (problems != lastProblems_ && report_) {
        for (const std::string& problem : problems) report_(problem);
    }
    lastProblems_ = std::move(problems);
    rules_ = file.Rules();
    switcher_.SetEnabled(rules_.Switching);
    switcher_.RulesChanged();
    Changed();
}

bool AppSwitching::SetEnabled(bool enabled, std::string& error) {
    return Rewrite([enabled](AppRulesFile& file) { return file.SetSwitching(enabled); }, error);
}

bool AppSwitching::SetRule(const std::string& appId, int profileIndex, std::string& error) {
    return Rewrite([&](AppRulesFile& file) { return file.SetRule(appId, profileIndex); }, error);
}

bool AppSwitching::RemoveRule(const std::string& appId, std::string& error) {
    return Rewrite([&](AppRulesFile& file) { return file.RemoveRule(appId); }, error);
}

bool AppSwitching::Rewrite(const std::function<bool(AppRulesFile&)>& change, std::string& error) {
    AppRulesFile file = AppRulesFile::Read(rulesFile_);
    if (!file.Readable()) {
        error = file.UnreadableMessage();
        return false;
    }
    try {
        if (change(file)) file.Write();
    } catch (const std::exception& e) {  // an id no rule can hold, a file not written
        error = e.what();
        return false;
    }
    ReadRules();
    return true;
}

void AppSwitching::Focused(const FocusedApp& app) {
    const bool own =
        app.Pid ? *app.Pid == ownPid_
                : std::any_of(app.AppIds.begin(), app.AppIds.end(), [this](const std::string& id) {
                      return std::any_of(ownAppIds_.begin(), ownAppIds_.end(),
                                         [&id](const std::string& mine) { return SameAppId(id, mine); });
                  });
    if (!own && !app.AppIds.empty() && !app.AppIds.front().empty()) {
        const std::string& id = app.AppIds.front();
        const auto same = std::find_if(recent_.begin(), recent_.end(),
                                       [&id](const std::string& seen) { return SameAppId(seen, id); });
        if (recent_.empty() || same != recent_.begin()) {
            if (same != recent_.end()) recent_.erase(same);
            recent_.push_front(id);
            if (recent_.size() > kRecentApps) recent_.pop_back();
            Changed();
        }
    }
    switcher_.Focus(app.AppIds, own);
}

void AppSwitching::Write(int profile) {
    // The write runs from the loop, after whatever asked for it (an arrival, the end of
    // Apply's write, a focus report) has returned, so its wait for the mouse nests in none
    // of them.
    pump_.Post([this, profile, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        // One write at a time: the one running ends with its own report, which brings the
        // switcher back.
        if (sync_.Writing()) {
            switcher_.WriteEnded(SwitchWriteResult::Refused);
            return;
        }
        switchWriting_ = true;
        const bool written = sync_.SyncProfileIndexToDevice(profile);
        switchWriting_ = false;
        switcher_.WriteEnded(written ? SwitchWriteResult::Written : SwitchWriteResult::Failed);
    });
}

void AppSwitching::ProfileWriteEnded(SyncOutcome outcome) {
    if (switchWriting_) return;  // the switch's own write: its result comes back in Write
    const bool written = outcome == SyncOutcome::Written;
    if (!connected_) {
        // The write at an arrival runs before the mouse is announced as connected.
        arrivalWrite_ = written;
        return;
    }
    switcher_.SetDefaultProfile(store_.CurrentProfileIndex);
    switcher_.MouseWritten(store_.CurrentProfileIndex, written);
}

void AppSwitching::OnlineStateChanged(bool connected) {
    if (connected == connected_) return;
    connected_ = connected;
    if (connected) {
        switcher_.MouseArrived();
        switcher_.SetDefaultProfile(store_.CurrentProfileIndex);
        // Without a write seen at the arrival, what the mouse holds is not known: the
        // user's own profile is not written again until something changes.
        switcher_.MouseWritten(store_.CurrentProfileIndex, arrivalWrite_.value_or(false));
    } else {
        switcher_.MouseUnplugged();
    }
    arrivalWrite_.reset();
}

void AppSwitching::MainWindowShown(bool shown) { switcher_.MainWindowShown(shown); }

void AppSwitching::Changed() {
    if (OnChanged) OnChanged();
}

}  // namespace quelvard
