// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/start_mode.h"

namespace quelvard {
namespace {

// Hide or Destroy comes only from exactly one parameter spelled exactly so. A change of case,
// whitespace, a newline, a prefix, an empty string or any second parameter, even a repeat, leaves
// Normal.
TEST(ParseStartMode, OnlyAnExactSingleWordCounts) {
    struct Case {
        std::vector<std::string> parameters;
        StartMode mode;
    };
    const std::vector<Case> cases{
        {{}, StartMode::Normal},
        {{"Hide"}, StartMode::Hide},
        {{"Destroy"}, StartMode::Destroy},
        {{"hide"}, StartMode::Normal},
        {{"HIDE"}, StartMode::Normal},
        {{"destroy"}, StartMode::Normal},
        {{"Hide "}, StartMode::Normal},
        {{" Destroy"}, StartMode::Normal},
        {{"Hidden"}, StartMode::Normal},
        {{"Destroy\n"}, StartMode::Normal},
        {{""}, StartMode::Normal},
        {{"-Hide"}, StartMode::Normal},
        {{"Hide", "Hide"}, StartMode::Normal},
        {{"Destroy", "Hide"}, StartMode::Normal},
        {{"Hide", ""}, StartMode::Normal},
        {{"x", "Destroy"}, StartMode::Normal},
    };
    // The rows have no names, so the parameters are printed on a failure.
    for (const Case& c : cases) {
        EXPECT_EQ(ParseStartMode(c.parameters), c.mode) << ::testing::PrintToString(c.parameters);
    }
}

}  // namespace
}  // namespace quelvard
