// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_rules/app_rules.h"

#include <algorithm>
#include <stdexcept>

#include "app_rules/app_id.h"

namespace quelvard {

// Folds appId once and searches keys_ linearly; keys_ and rules_ are kept parallel, so the key's
// index is also the rule's index.
const AppRule* AppRules::Find(std::string_view appId) const {
    const auto it = std::find(keys_.begin(), keys_.end(), FoldAppId(appId));
    return it == keys_.end() ? nullptr : &rules_[static_cast<std::size_t>(it - keys_.begin())];
}

std::optional<int> AppRules::ProfileFor(std::string_view appId) const {
    const AppRule* rule = Find(appId);
    if (rule == nullptr) return std::nullopt;
    return rule->ProfileIndex;
}

bool AppRules::Set(std::string_view appId, int profileIndex) {
    // The range is checked before anything changes, so a throw leaves both vectors as they were.
    if (profileIndex < 0 || profileIndex >= kAppRuleProfileCount) {
        throw std::out_of_range("profile index " + std::to_string(profileIndex) + " out of range");
    }
    std::string key = FoldAppId(appId);
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it == keys_.end()) {
        rules_.push_back({std::string(appId), profileIndex});
        keys_.push_back(std::move(key));
        return true;
    }
    AppRule& rule = rules_[static_cast<std::size_t>(it - keys_.begin())];
    // The id is compared exactly here, so the same id in another case counts as a change: with
    // "Steam" stored, Set("steam") with the same index rewrites the spelling and returns true.
    if (rule.AppId == appId && rule.ProfileIndex == profileIndex) return false;
    rule = {std::string(appId), profileIndex};  // the copy is made before the old id goes
    return true;
}

bool AppRules::Remove(std::string_view appId) {
    const auto it = std::find(keys_.begin(), keys_.end(), FoldAppId(appId));
    if (it == keys_.end()) return false;
    // rules_ is erased first because erasing from keys_ invalidates it, and its offset is what
    // locates the rule.
    rules_.erase(rules_.begin() + (it - keys_.begin()));
    keys_.erase(it);
    return true;
}

}  // namespace quelvard
