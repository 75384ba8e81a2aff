// SPDX-License-Identifier: GPL-3.0-or-later
// The command table read both ways: every command has one name that gives it back, and a
// name outside the table gives no command.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/main_window/command_names.h"

namespace quelvard::testing {
namespace {

TEST(CommandNames, EveryCommandHasOneNameThatGivesItBack) {
    std::set<std::string_view> names;
    for (int i = 0; i < kCommandCount; ++i) {
        const auto command = static_cast<Command>(i);
        const std::string_view name = NameOf(command);
        SCOPED_TRACE(std::to_string(i) + " " + std::string(name));
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(CommandOf(name), command);
        EXPECT_TRUE(names.insert(name).second) << "two commands share a name";
    }
}

TEST(CommandNames, EveryNameInTheTableIsADistinctCommand) {
    std::set<Command> commands;
    for (const CommandName& entry : kCommandNames) {
        SCOPED_TRACE(std::string(entry.Name));
        EXPECT_EQ(CommandOf(entry.Name), entry.Value);
        EXPECT_EQ(NameOf(entry.Value), entry.Name);
        EXPECT_TRUE(commands.insert(entry.Value).second) << "a command named twice";
    }
    EXPECT_EQ(commands.size(), static_cast<std::size_t>(kCommandCount));
}

// Controls of the frame without a command, names in another case or cut short.
TEST(CommandNames, OtherNamesGiveNoCommand) {
    for (const char* name : {"Create", "Edit", "Battery", "BatteryImage", "Page position", "Profile1", "",
                             "button_ok", "BUTTON_OK ", "Reset All ", "ResetAll", "WWW1"}) {
        EXPECT_EQ(CommandOf(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace quelvard::testing
