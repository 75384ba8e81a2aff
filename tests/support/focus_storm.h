// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A storm of focus changes fed to a ProfileSwitcher on the fake clock: a number of changes
// over a span, with seeded random dwell times, among applications with and without rules,
// against a mouse whose writes take a fixed time and run the loop meanwhile (as the
// device's writes do). Counts what the goal of the switching is stated in: the writes, the
// settled focuses (a focus no other report followed within the settle time), and the
// follow-ups (writes that start as the previous one ends).

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/fake/fake_event_pump.h"
#include "switching/profile_switcher.h"

namespace quelvard::test {

struct FocusStormResult {
    int Changes = 0;
    int Settles = 0;
    int Writes = 0;
    int FollowUps = 0;
    // Writes that started neither at a settle nor as a follow-up (the goal wants none).
    int Stray = 0;
    // Follow-ups beyond one per write (the goal wants none).
    int ExtraFollowUps = 0;
    // Writes of a profile other than the one the focus wanted when they started.
    int Intermediate = 0;
    // Whether the mouse ended with the profile the last focus wants.
    bool EndsRight = false;
};

inline FocusStormResult RunFocusStorm(std::uint32_t seed, int changes = 100, int spanMs = 10000,
                                      int writeMs = 1400) {
    FakeEventPump pump;
    // Four applications with rules (profiles 1..4), two without. Dwell times: bursts of
    // quick changes (a user tabbing through windows) and one stay in seven or so longer than
    // the settle time, their mean spreading the changes over the span.
    const std::vector<std::string> apps = {"game1", "game2", "game3", "game4", "editor", "shell"};
    const auto rule = [](const std::string& id) -> std::optional<int> {
        if (id.starts_with("game")) return id.back() - '0';
        return std::nullopt;
    };
    std::mt19937 random(seed);
    const int mean = spanMs / changes;
    std::bernoulli_distribution stays(0.15);
    std::uniform_int_distribution<int> shortDwell(1, std::max(2, mean * 3 / 5));
    std::uniform_int_distribution<int> longDwell(ProfileSwitcher::kSettleMs, ProfileSwitcher::kSettleMs + mean * 2);
    const auto dwell = [&](std::mt19937& r) { return stays(r) ? longDwell(r) : shortDwell(r); };
    std::uniform_int_distribution<std::size_t> pick(0, apps.size() - 1);
    struct Change {
        std::int64_t At;
        std::string App;
    };
    std::vector<Change> script;
    std::int64_t t = 0;
    std::string last;
    for (int i = 0; i < changes; ++i) {
        std::string app = apps[pick(random)];
        while (app == last) app = apps[pick(random)];
        script.push_back({t, app});
        last = app;
        t += dwell(random);
    }

    FocusStormResult result;
    result.Changes = changes;
    std::string focused;  // the application focused at this moment
    std::string settled;  // the application whose focus has settled
    std::int64_t lastEnd = -1;
    int followUpsOfLastEnd = 0;
    ProfileSwitcher* switcher = nullptr;
    const auto write = [&](int profile) {
        ++result.Writes;
        const std::int64_t now = pump.Now();
        if (now == lastEnd) {
            ++result.FollowUps;
            if (++followUpsOfLastEnd > 1) ++result.ExtraFollowUps;
        } else if (now == 0 || focused != settled) {
            ++result.Stray;
        }
        const int wanted = rule(settled).value_or(0);
        if (profile != wanted) ++result.Intermediate;
        pump.RunFor(writeMs);
        lastEnd = pump.Now();
        followUpsOfLastEnd = 0;
        switcher->WriteEnded(SwitchWriteResult::Written);
    };
    ProfileSwitcher s(pump, rule, write, 0);
    switcher = &s;
    s.MouseArrived();
    s.MouseWritten(0, true);

    std::vector<std::unique_ptr<Timer>> timers;
    std::unique_ptr<Timer> settle = pump.CreateTimer([&] { settled = focused; ++result.Settles; }, true);
    for (const Change& c : script) {
        timers.push_back(pump.CreateTimer(
            [&, app = c.App] {
                focused = app;
                // The count of settled focuses, kept beside the switcher's own timer; created
                // before the switcher's timers, it fires first at the same instant.
                settle->Start(ProfileSwitcher::kSettleMs);
                s.Focus({app}, false);
            },
            true));
        timers.back()->Start(static_cast<int>(c.At));
    }
    // Past the last change, its settle and any write and follow-up.
    pump.RunFor(static_cast<int>(t) + ProfileSwitcher::kSettleMs + 3 * writeMs);
    result.EndsRight = s.Held() && s.Held()->Profile == rule(focused).value_or(0) && !s.Writing();
    return result;
}

}  // namespace quelvard::test
