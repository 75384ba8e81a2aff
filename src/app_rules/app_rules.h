// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A profile per application: rules that map an application's id (app_id.h) to one of the
// five profiles, and whether automatic switching is on. An application without a rule
// keeps the user's own profile. Window titles are never part of a rule.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvard {

// The profiles a rule can name: 0..kAppRuleProfileCount-1 here, 1..5 for the user.
inline constexpr int kAppRuleProfileCount = 5;

struct AppRule {
    std::string AppId;  // as the user or the desktop spelt it
    int ProfileIndex = 0;  // 0..4
};

class AppRules {
public:
    // On by default: without rules, switching changes nothing.
    bool Switching = true;

    // The rules in the order they were added (the file's order).
    const std::vector<AppRule>& Rules() const { return rules_; }

    // The rule of appId without regard to case; nullptr when it has none.
    const AppRule* Find(std::string_view appId) const;
    // The profile index the rule of appId names.
    std::optional<int> ProfileFor(std::string_view appId) const;

    // Gives appId the profile profileIndex (0..4), replacing its rule whatever the case it
    // was written in (the new spelling is kept). Returns false when nothing changed.
    bool Set(std::string_view appId, int profileIndex);
    // Removes appId's rule; false when it had none.
    bool Remove(std::string_view appId);

private:
    std::vector<AppRule> rules_;
    std::vector<std::string> keys_;  // FoldAppId of each rule's id, in the same order
};

}  // namespace quelvard
