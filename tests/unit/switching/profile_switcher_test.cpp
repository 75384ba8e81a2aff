// SPDX-License-Identifier: GPL-3.0-or-later
// The switching policy on the fake clock: scripts of focus reports, the window, the switch,
// the default profile and the mouse, each run against a mouse whose writes run the loop
// while they last (as the device's do) and against one whose writes end later on their own;
// the writes asked for, with their times, and what the mouse holds at the end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fake/fake_event_pump.h"
#include "support/focus_storm.h"
#include "switching/profile_switcher.h"

namespace quelvard::test {
namespace {

// A step: "<ms> <what> [arg]". What: focus APP (several ids joined by ','), nothing, own,
// show, hide, on, off, default N, rules (game's rule becomes profile 5), arrive, wrote N
// (the application's own write of N ended), failed N (it did not), unplug.
struct Row {
    // Streamed by SCOPED_TRACE, so a failed row is reported by this label.
    const char* Name;
    std::vector<const char*> Steps;
    const char* Writes;  // "<ms>:<profile> ..." the writes asked for (profiles 1-based)
    const char* Held;    // "<profile>/<app id>" or "-" when unknown
    // How long each write lasts on the fake clock. Nested, the write runs the loop for this long.
    // Otherwise a timer ends it this long after it starts.
    int WriteMs = 200;
    // When true, the Rig reports the mouse's arrival and then the application's own successful
    // write of profile index 0. That gives the starting state the table assumes, where the mouse
    // holds profile 1.
    bool StartPlugged = true;
    const char* Refuse = "";  // profiles whose first write is refused
    const char* Fail = "";    // profiles whose writes fail
};

// Drives one ProfileSwitcher through one Row. Each step becomes a timer on the fake pump. Every
// write the switcher asks for is recorded with its pump time and then ended, either inside a
// nested run of the loop or by a later timer, depending on nested.
class Rig {
public:
    // The switcher's rule lookup and write callback call back into this Rig, so the Rig must stay
    // at one address while the switcher lives.
    Rig(const Row& row, bool nested) : row_(row), nested_(nested) {
        switcher_ = std::make_unique<ProfileSwitcher>(
            pump_, [this](const std::string& id) { return Rule(id); }, [this](int p) { Write(p); }, 0);
        if (row.StartPlugged) {
            switcher_->MouseArrived();
            switcher_->MouseWritten(0, true);
        }
    }

    // Schedules every step at its time and runs the pump well past the last one, leaving room for
    // ten settle-and-write rounds. It returns the writes joined by single spaces, for example
    // "400:2 1400:1", or "" when none was asked for.
    std::string Run() {
        std::vector<std::unique_ptr<Timer>> timers;
        int end = 0;
        for (const char* text : row_.Steps) {
            // Parses "<ms> <what> [arg]". The arg stays empty when the step has none, as in
            // "nothing" or "unplug".
            std::istringstream in(text);
            int at = 0;
            std::string what, arg;
            in >> at >> what >> arg;
            // The lambda copies what and arg because they go out of scope before the timer fires.
            // The timers vector keeps every timer alive until Run returns.
            timers.push_back(pump_.CreateTimer([this, what, arg] { Step(what, arg); }, true));
            timers.back()->Start(at);
            end = std::max(end, at);
        }
        // The margin grows with WriteMs, so rows with longer writes, such as 1500 ms, still see
        // their follow-up writes end.
        pump_.RunFor(end + 10 * (ProfileSwitcher::kSettleMs + row_.WriteMs));
        std::string writes;
        for (const std::string& w : writes_) writes += (writes.empty() ? "" : " ") + w;
        return writes;
    }

    // Formats the held state as "<1-based profile>/<app id>". For example, index 0 with an empty
    // app id gives "1/". It gives "-" when the switcher holds nothing known.
    std::string Held() const {
        const auto held = switcher_->Held();
        return held ? std::to_string(held->Profile + 1) + "/" + held->AppId : "-";
    }

private:
    // Returns 0-based profile indices. game gives gameProfile_, which is index 1 until a "rules"
    // step. editor gives index 2 (profile 3) and racer gives index 1 (profile 2).
    std::optional<int> Rule(const std::string& id) const {
        if (id == "game") return gameProfile_;
        if (id == "editor") return 2;
        if (id == "racer") return 1;
        return std::nullopt;  // shell, term and anything else have no rule
    }

    // Splits on commas, so "term,editor" gives {"term", "editor"} in that order. An empty arg
    // gives no ids at all.
    static std::vector<std::string> Ids(const std::string& arg) {
        std::vector<std::string> ids;
        std::istringstream in(arg);
        for (std::string id; std::getline(in, id, ',');) ids.push_back(id);
        return ids;
    }

    // The 1-based numbers in steps become 0-based by subtracting 1. Only "own" reports focus with
    // true as the second argument.
    void Step(const std::string& what, const std::string& arg) {
        if (what == "focus") switcher_->Focus(Ids(arg), false);
        else if (what == "nothing") switcher_->Focus({}, false);
        else if (what == "own") switcher_->Focus({"quelvard-mouse"}, true);
        else if (what == "show") switcher_->MainWindowShown(true);
        else if (what == "hide") switcher_->MainWindowShown(false);
        else if (what == "on") switcher_->SetEnabled(true);
        else if (what == "off") switcher_->SetEnabled(false);
        else if (what == "default") switcher_->SetDefaultProfile(std::stoi(arg) - 1);
        else if (what == "rules") {
            // Index 4 is profile 5. The switcher learns of the change only through RulesChanged.
            gameProfile_ = 4;
            switcher_->RulesChanged();
        } else if (what == "arrive") {
            plugged_ = true;
            switcher_->MouseArrived();
        } else if (what == "wrote") switcher_->MouseWritten(std::stoi(arg) - 1, true);
        else if (what == "failed") switcher_->MouseWritten(std::stoi(arg) - 1, false);
        else if (what == "unplug") {
            plugged_ = false;
            switcher_->MouseUnplugged();
            // An unplug during a running write ends that write as Failed. In nested mode this also
            // makes RunUntil's condition true, so the nested loop returns.
            if (running_) End(SwitchWriteResult::Failed);
        } else ADD_FAILURE() << "unknown step " << what;
    }

    // Records "<now>:<1-based profile>", then ends the write in one of three ways: refused at
    // once, run nested in the loop, or ended later by a timer.
    void Write(int profile) {
        // The switcher must never ask for a write while one runs. Nested mode lets steps fire
        // during a write, which would expose such a call.
        EXPECT_FALSE(running_) << "a write inside another";
        const std::string p = std::to_string(profile + 1);
        writes_.push_back(std::to_string(pump_.Now()) + ":" + p);
        // insert reports success only the first time for a profile. So only that profile's first
        // write is refused, and later writes of it go through.
        if (std::string(row_.Refuse).find(p) != std::string::npos && refused_.insert({profile, true}).second) {
            // A refused write ends synchronously inside Write, before running_ is set.
            switcher_->WriteEnded(SwitchWriteResult::Refused);
            return;
        }
        running_ = true;
        // A profile listed in Fail makes every one of its writes fail, not only the first.
        const bool fails = std::string(row_.Fail).find(p) != std::string::npos;
        if (nested_) {
            // The write runs the loop until it ends or the mouse goes.
            pump_.RunUntil([this] { return !running_; }, pump_.Now() + row_.WriteMs);
            // Unless an unplug has already ended it, the write ends at its deadline.
            if (running_) End(fails ? SwitchWriteResult::Failed : SwitchWriteResult::Written);
        } else {
            // Each write replaces done_. End stops it, so a write already ended by an unplug is
            // not ended a second time by its timer.
            done_ = pump_.CreateTimer(
                [this, fails] { End(fails ? SwitchWriteResult::Failed : SwitchWriteResult::Written); }, true);
            done_->Start(row_.WriteMs);
        }
    }

    // running_ is cleared before WriteEnded. Otherwise a write asked for from within WriteEnded
    // would trip the check in Write.
    void End(SwitchWriteResult result) {
        running_ = false;
        if (done_) done_->Stop();
        switcher_->WriteEnded(result);
    }

    // A reference: the Row must outlive the Rig.
    const Row& row_;
    bool nested_;
    FakeEventPump pump_;
    std::unique_ptr<ProfileSwitcher> switcher_;
    std::unique_ptr<Timer> done_;
    std::vector<std::string> writes_;
    // Keys are 0-based profiles whose first write has already been refused.
    std::map<int, bool> refused_;
    int gameProfile_ = 1;  // profile 2
    bool running_ = false;
    bool plugged_ = true;
};

// Rules: game -> 2 (5 after "rules"), editor -> 3, racer -> 2; shell and term have none.
// The default profile is 1 and the mouse holds it at the start.
const Row kRows[] = {
    {"a focus that stays is written after the settle time", {"0 focus game"}, "400:2", "2/game"},
    {"short visits are never written", {"0 focus game", "100 focus editor", "200 focus shell"}, "", "1/"},
    {"each change starts the wait again", {"0 focus game", "300 focus editor"}, "700:3", "3/editor"},
    {"an application without a rule brings the default back",
     {"0 focus game", "1000 focus shell"}, "400:2 1400:1", "1/"},
    {"the first id with a rule decides", {"0 focus term,editor"}, "400:3", "3/editor"},
    {"no focus keeps the mouse as it is", {"0 focus game", "1000 nothing", "3000 nothing"}, "400:2", "2/game"},
    {"no focus cancels a wait: focus did not stay", {"0 focus game", "200 nothing"}, "", "1/"},
    {"between two windows no focus is ignored",
     {"0 focus game", "1000 nothing", "1010 focus editor"}, "400:2 1410:3", "3/editor"},
    {"our own windows never switch", {"0 focus game", "1000 own", "1500 focus game"}, "400:2", "2/game"},
    {"our own menu cancels a wait", {"0 focus game", "200 own", "900 own"}, "", "1/"},
    {"back on the settled application cancels a wait",
     {"0 focus game", "1000 focus editor", "1200 focus game"}, "400:2", "2/game"},
    {"two applications with one profile: no write, the tooltip's application follows",
     {"0 focus game", "1000 focus racer"}, "400:2", "2/racer"},
    {"the window shown brings the default back and holds it",
     {"0 focus game", "1000 show", "1200 focus editor", "1800 own"}, "400:2 1000:1", "1/"},
    {"the window hidden: the latest focus is written after the settle time",
     {"0 focus game", "1000 show", "1200 focus editor", "2000 hide"}, "400:2 1000:1 2400:3", "3/editor"},
    {"the window hidden and focus back on the settled application",
     {"0 focus game", "1000 show", "2000 hide", "2010 focus game"}, "400:2 1000:1 2010:2", "2/game"},
    {"switching off brings the default back and keeps it",
     {"0 focus game", "1000 off", "1200 focus editor", "1900 focus game"}, "400:2 1000:1", "1/"},
    {"switching on writes the focused application at once",
     {"0 off", "100 focus editor", "1000 on"}, "1000:3", "3/editor"},
    {"a new default is written where no rule applies",
     {"0 focus shell", "1000 default 4", "2000 focus game"}, "1000:4 2400:2", "2/game"},
    {"a new default where a rule applies writes nothing", {"0 focus game", "1000 default 4"}, "400:2", "2/game"},
    {"changed rules are followed", {"0 focus game", "1000 rules"}, "400:2 1000:5", "5/game"},
    {"during a write only the latest wanted profile follows it",
     {"0 focus game", "500 focus editor", "1000 focus shell", "1450 focus editor"}, "400:2 1900:3", "3/editor",
     1500},
    {"no follow-up when the write ends with what is wanted",
     {"0 focus game", "500 focus editor", "1000 focus game"}, "400:2", "2/game", 1500},
    {"the window shown during a write: the default follows it",
     {"0 focus game", "600 show"}, "400:2 1900:1", "1/", 1500},
    {"unplug drops a waiting focus; the arrival follows the application's own write with it",
     {"0 focus game", "200 unplug", "1000 arrive", "2000 wrote 1"}, "2000:2", "2/game"},
    {"nothing is written without a mouse", {"0 unplug", "100 focus game", "1000 focus editor"}, "", "-"},
    {"an arrival writes nothing before the application's own write ends",
     {"0 focus game", "600 unplug", "1000 arrive", "1100 focus editor", "3000 wrote 1"}, "400:2 3000:3",
     "3/editor"},
    {"unplug during a write: the arrival follows the latest focus",
     {"0 focus game", "800 unplug", "1000 arrive", "1100 focus editor", "2500 wrote 1"}, "400:2 2500:3",
     "3/editor", 1500},
    {"the application's own write failed: its profile is not written again",
     {"0 unplug", "100 arrive", "200 failed 1", "300 own", "400 nothing"}, "", "-"},
    {"a write that failed is not tried again until the focus changes",
     {"0 focus game", "1000 own", "1100 focus game", "2000 focus editor", "3000 focus game"},
     "400:2 2400:3 3400:2", "-", 200, true, "", "2"},
    {"a write refused while another runs waits for that one's end",
     {"0 focus game", "1000 wrote 1"}, "400:2 1000:2", "2/game", 200, true, "2"},
};

// The parameter true runs each write nested in the loop. false ends each write later with a timer.
class ProfileSwitcherTable : public ::testing::TestWithParam<bool> {};

// Every row must give the same writes and held state in both write modes.
TEST_P(ProfileSwitcherTable, WritesAndWhatTheMouseHolds) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.Name);
        // A fresh Rig per row, so no pump time, timers or switcher state carry over between rows.
        Rig rig(row, GetParam());
        EXPECT_EQ(rig.Run(), row.Writes);
        EXPECT_EQ(rig.Held(), row.Held);
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, ProfileSwitcherTable, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "RunningTheLoop" : "EndingLater"; });

// The write callback ends each write synchronously, inside the callback itself.
TEST(ProfileSwitcher, TellsWhatTheMouseHoldsAsItChanges) {
    FakeEventPump pump;
    // The callback needs the switcher, which only exists after construction. self is set right
    // after, before any write can be asked for.
    ProfileSwitcher* self = nullptr;
    ProfileSwitcher s(
        pump, [](const std::string& id) { return id == "game" ? std::optional<int>(3) : std::nullopt; },
        [&](int) { self->WriteEnded(SwitchWriteResult::Written); }, 0);
    self = &s;
    std::vector<std::string> seen;
    // Records "<0-based profile><app id>", or "-" when nothing is held, each time the observer is
    // called.
    s.SetHeldObserver([&] { seen.push_back(s.Held() ? std::to_string(s.Held()->Profile) + s.Held()->AppId : "-"); });
    s.MouseArrived();
    s.MouseWritten(0, true);
    s.Focus({"game"}, false);
    // Running for the settle time is enough, because the write ends inside its own callback.
    pump.RunFor(ProfileSwitcher::kSettleMs);
    s.MouseUnplugged();
    // Three notices: profile index 0 with no app id after the own write, index 3 for game after
    // the focus settled, and nothing held after the unplug.
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "3game", "-"}));
}

// 100 focus changes in 10 s: at most one write per settled focus, plus at most one
// follow-up per write that was running, never an intermediate profile, and the mouse ends
// with what the last focus wants.
TEST(ProfileSwitcher, AStormOfFocusChangesKeepsTheWritesWithinTheGoal) {
    // Fixed seeds keep each storm reproducible, and the trace names the seed that failed.
    for (std::uint32_t seed : {1u, 2u, 3u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        const FocusStormResult r = RunFocusStorm(seed);
        EXPECT_GT(r.Settles, 0);
        // Writes that are not follow-ups may number at most the settled focuses.
        EXPECT_LE(r.Writes - r.FollowUps, r.Settles);
        EXPECT_EQ(r.Stray, 0);
        EXPECT_EQ(r.ExtraFollowUps, 0);
        EXPECT_EQ(r.Intermediate, 0);
        EXPECT_TRUE(r.EndsRight);
    }
}

}  // namespace
}  // namespace quelvard::test
