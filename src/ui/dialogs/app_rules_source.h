// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the rules window needs of a profile per application: the rules and the switch as
// the rules file holds them, the applications focused lately, the focus route and the
// file's problems, and the three changes it makes. The application's AppSwitching stands
// behind it; tests give a table.

#include <filesystem>
#include <string>
#include <vector>

#include "app_rules/app_rules.h"

namespace quelvard {

class AppRulesSource {
public:
    virtual ~AppRulesSource() = default;

    virtual const AppRules& Rules() const = 0;
    // Most recent first.
    virtual std::vector<std::string> RecentApps() const = 0;
    // The route in use ("x11"), or empty; and the reason for it or for having none.
    virtual std::string RouteName() const = 0;
    virtual std::string RouteStatus() const = 0;
    // What the last reading of the rules file could not take ("FILE:LINE: reason").
    virtual std::vector<std::string> Problems() const = 0;
    virtual std::filesystem::path RulesFile() const = 0;
    virtual bool Enabled() const = 0;
    // Each false with the reason in error when the rules file did not take the change.
    virtual bool SetEnabled(bool enabled, std::string& error) = 0;
    virtual bool SetRule(const std::string& appId, int profileIndex, std::string& error) = 0;
    virtual bool RemoveRule(const std::string& appId, std::string& error) = 0;
};

}  // namespace quelvard
