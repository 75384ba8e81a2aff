// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules window's view of the application's profile per application (AppSwitching).

#include <deque>

#include "switching/app_switching.h"
#include "ui/dialogs/app_rules_source.h"

namespace quelvard {

// Forwards every call to the AppSwitching it refers to, adding no state of its own, so the
// switching must outlive it.
class SwitchingRulesSource final : public AppRulesSource {
public:
    explicit SwitchingRulesSource(AppSwitching& switching) : switching_(switching) {}

    const AppRules& Rules() const override { return switching_.Rules(); }
    // Copies the recent list into a new vector at each call: the caller gets a snapshot that later
    // changes of the switching leave as it is.
    std::vector<std::string> RecentApps() const override {
        const std::deque<std::string>& recent = switching_.RecentApps();
        return {recent.begin(), recent.end()};
    }
    std::string RouteName() const override { return switching_.RouteName(); }
    std::string RouteStatus() const override { return switching_.RouteStatus(); }
    std::vector<std::string> Problems() const override { return switching_.Problems(); }
    std::filesystem::path RulesFile() const override { return switching_.RulesFile(); }
    bool Enabled() const override { return switching_.Enabled(); }
    // The result and the error text are the switching's own, passed through unchanged.
    bool SetEnabled(bool enabled, std::string& error) override { return switching_.SetEnabled(enabled, error); }
    bool SetRule(const std::string& appId, int profileIndex, std::string& error) override {
        return switching_.SetRule(appId, profileIndex, error);
    }
    bool RemoveRule(const std::string& appId, std::string& error) override {
        return switching_.RemoveRule(appId, error);
    }

private:
    // A reference: the source never owns or copies the switching.
    AppSwitching& switching_;
};

}  // namespace quelvard
