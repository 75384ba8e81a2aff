// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_rules/app_rules.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace quelvard {
namespace {

// An id with no rule gives nullopt from ProfileFor rather than a default profile.
TEST(AppRules, SwitchingIsOnAndNoApplicationHasARuleAtFirst) {
    const AppRules rules;
    EXPECT_TRUE(rules.Switching);
    EXPECT_TRUE(rules.Rules().empty());
    EXPECT_EQ(rules.ProfileFor("firefox"), std::nullopt);
}

// Set returns true whenever something changed, even when only the spelling did, and false when
// nothing did. Remove returns false when no rule matches.
TEST(AppRules, LookupSetAndRemoveIgnoreCase) {
    AppRules rules;
    EXPECT_TRUE(rules.Set("Firefox", 1));
    EXPECT_TRUE(rules.Set("steam_app_570", 4));
    EXPECT_EQ(rules.ProfileFor("FIREFOX"), 1);
    EXPECT_EQ(rules.ProfileFor("firefox"), 1);
    EXPECT_EQ(rules.ProfileFor("firefox-esr"), std::nullopt);

    // Setting the id in another case replaces its rule and keeps the new spelling.
    EXPECT_TRUE(rules.Set("firefox", 2));
    ASSERT_EQ(rules.Rules().size(), 2u);
    // The replaced rule keeps its place, first in the list.
    EXPECT_EQ(rules.Rules()[0].AppId, "firefox");
    EXPECT_EQ(rules.Rules()[0].ProfileIndex, 2);
    EXPECT_FALSE(rules.Set("firefox", 2));  // nothing changed
    EXPECT_TRUE(rules.Set("FireFox", 2));  // the spelling changed

    EXPECT_FALSE(rules.Remove("thunderbird"));
    EXPECT_TRUE(rules.Remove("STEAM_APP_570"));
    EXPECT_FALSE(rules.Remove("steam_app_570"));
    ASSERT_EQ(rules.Rules().size(), 1u);
    EXPECT_EQ(rules.ProfileFor("firefox"), 2);
}

TEST(AppRules, RefusesAProfileOutsideTheFive) {
    AppRules rules;
    // Any index outside 0..4 throws out_of_range before a rule is added, so nothing remains after
    // the three refusals.
    for (int index : {-1, 5, 99}) EXPECT_THROW(rules.Set("x", index), std::out_of_range) << index;
    EXPECT_TRUE(rules.Rules().empty());
    for (int index : {0, 4}) EXPECT_NO_THROW(rules.Set("x", index));
}

}  // namespace
}  // namespace quelvard
