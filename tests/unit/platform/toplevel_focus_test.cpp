// SPDX-License-Identifier: GPL-3.0-or-later
// The focused window on a wlroots compositor, from the events of its foreign-toplevel
// manager as scripts: windows appearing, app_ids changing before and after activation, the
// compositor's order in a change of focus (the old window first, or the new one first so
// that two say activated for a moment), windows closing, and what takes effect at done.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/wayland/toplevel_focus.h"

namespace quelvard {
namespace {

// One operation for each input of ToplevelFocus, plus Take, which reads the pending change.
enum class Op { Add, Id, State, Done, Close, Take };
// Handle is ignored by Take, Text is used only by Id, and Activated only by State.
struct Step {
    Op Kind;
    ToplevelFocus::Handle Handle = 0;
    std::string Text;
    bool Activated = false;
};
Step Add(ToplevelFocus::Handle h) { return {Op::Add, h, {}, false}; }
Step Id(ToplevelFocus::Handle h, std::string id) { return {Op::Id, h, std::move(id), false}; }
// With no second argument it activates; Active(h, false) deactivates.
Step Active(ToplevelFocus::Handle h, bool on = true) { return {Op::State, h, {}, on}; }
Step Done(ToplevelFocus::Handle h) { return {Op::Done, h, {}, false}; }
Step Close(ToplevelFocus::Handle h) { return {Op::Close, h, {}, false}; }
Step Take() { return {Op::Take, 0, {}, false}; }

// Each Take's result: the app_id reported, "nothing", or "-" for no change.
std::vector<std::string> Play(const std::vector<Step>& steps) {
    // Each script starts from an empty ToplevelFocus, so rows cannot affect one another.
    ToplevelFocus focus;
    std::vector<std::string> taken;
    for (const Step& s : steps) {
        switch (s.Kind) {
            case Op::Add: focus.Added(s.Handle); break;
            case Op::Id: focus.AppIdChanged(s.Handle, s.Text); break;
            case Op::State: focus.StateChanged(s.Handle, s.Activated); break;
            case Op::Done: focus.Done(s.Handle); break;
            case Op::Close: focus.Closed(s.Handle); break;
            // TakeChange gives an empty optional when nothing changed since the last take. A
            // change with no app_id means no window is focused, and the Wayland protocol supplies
            // no process id in either case.
            case Op::Take: {
                const auto change = focus.TakeChange();
                if (!change) {
                    taken.emplace_back("-");
                } else if (change->AppIds.empty()) {
                    EXPECT_FALSE(change->Pid) << "the protocol gives no process id";
                    taken.emplace_back("nothing");
                } else {
                    // Only one app_id per focused window is expected here.
                    EXPECT_EQ(change->AppIds.size(), 1u);
                    taken.push_back(change->AppIds.front());
                }
                break;
            }
        }
    }
    return taken;
}

// Two windows, alpha (1, activated) and beta (2), as the compositor announces them.
std::vector<Step> TwoWindows(std::vector<Step> then) {
    // The script ends with a Take that yields "alpha", so every row built on it starts its
    // expected list with "alpha".
    std::vector<Step> steps = {Add(1), Id(1, "alpha"), Active(1), Done(1), Add(2), Id(2, "beta"), Active(2, false),
                               Done(2), Take()};
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

TEST(ToplevelFocus, FollowsTheActivatedWindowAsItsEventsTakeEffectAtDone) {
    struct Row {
        const char* Name;
        std::vector<Step> Steps;
        std::vector<std::string> Taken;
    };
    // Each Taken list has one entry per Take, in order. Across the rows, the most recently
    // activated window wins. When it deactivates or closes, the focus falls back to one that still
    // says activated. Events count only at that window's Done, and a repeated state or app_id is
    // no change.
    const Row rows[] = {
        {"no window: nothing, once", {Take(), Take()}, {"nothing", "-"}},
        {"a window's activation counts from its done, not before",
         {Take(), Add(1), Id(1, "alpha"), Active(1), Take(), Done(1), Take()},
         {"nothing", "-", "alpha"}},
        {"a window that appears without the focus, then takes it",
         {Add(1), Id(1, "alpha"), Active(1, false), Done(1), Take(), Active(1), Done(1), Take()},
         {"nothing", "alpha"}},
        {"the app_id set after the activation, each at its own done",
         {Add(1), Active(1), Done(1), Take(), Id(1, "late.app"), Done(1), Take()},
         {"nothing", "late.app"}},
        {"the focused window's app_id changes: a new application",
         {Add(1), Id(1, "alpha"), Active(1), Done(1), Take(), Id(1, "alpha.renamed"), Take(), Done(1), Take()},
         {"alpha", "-", "alpha.renamed"}},
        {"the same app_id sent again is no change",
         {Add(1), Id(1, "alpha"), Active(1), Done(1), Take(), Id(1, "alpha"), Active(1), Done(1), Take()},
         {"alpha", "-"}},
        {"the old window deactivated before the new one activated, in one turn: no nothing between",
         TwoWindows({Active(1, false), Done(1), Active(2), Done(2), Take()}),
         {"alpha", "beta"}},
        {"the old window deactivated in one turn, the new one activated in the next",
         TwoWindows({Active(1, false), Done(1), Take(), Active(2), Done(2), Take()}),
         {"alpha", "nothing", "beta"}},
        {"the new window activated while the old one still says so: the newer has the focus",
         TwoWindows({Active(2), Done(2), Take(), Active(1, false), Done(1), Take()}),
         {"alpha", "beta", "-"}},
        {"of two activated, the newer deactivated: the focus is back on the older",
         TwoWindows({Active(2), Done(2), Take(), Active(2, false), Done(2), Take()}),
         {"alpha", "beta", "alpha"}},
        {"a window activated again (not first) gets the focus over one activated before it",
         TwoWindows({Active(2), Done(2), Take(), Active(1, false), Done(1), Active(1), Done(1), Take()}),
         {"alpha", "beta", "alpha"}},
        {"states pending on two windows: the order of their done decides",
         {Add(1), Add(2), Id(1, "alpha"), Id(2, "beta"), Active(1), Active(2), Done(2), Take(), Done(1), Take()},
         {"beta", "alpha"}},
        {"the focused window closed: nothing",
         TwoWindows({Close(1), Take()}),
         {"alpha", "nothing"}},
        {"the focused window closed while another still says activated: that one",
         TwoWindows({Active(2), Done(2), Take(), Close(2), Take()}),
         {"alpha", "beta", "alpha"}},
        {"a window without the focus closed: no change",
         TwoWindows({Close(2), Take()}),
         {"alpha", "-"}},
        {"events of a window after it closed, or never announced, change nothing",
         TwoWindows({Close(2), Id(2, "ghost"), Active(2), Done(2), Id(9, "ghost"), Active(9), Done(9), Take()}),
         {"alpha", "-"}},
        {"a handle announced again after it closed starts afresh (without the focus)",
         TwoWindows({Close(1), Add(1), Take(), Done(1), Take()}),
         {"alpha", "nothing", "-"}},
        {"two windows of one application in turn are no change",
         {Add(1), Id(1, "same.app"), Active(1), Done(1), Add(2), Id(2, "same.app"), Done(2), Take(), Active(1, false),
          Done(1), Active(2), Done(2), Take()},
         {"same.app", "-"}},
        {"an activated window that names no application reports no id",
         TwoWindows({Add(3), Active(3), Done(3), Take()}),
         {"alpha", "nothing"}},
    };
    // SCOPED_TRACE puts the row's name in any failure inside Play, including the EXPECTs there.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Play(row.Steps), row.Taken);
    }
}

// A 100000-byte app_id survives as a prefix exactly kMaxAppIdBytes long. It is all 'x', so no
// UTF-8 back-off applies.
TEST(ToplevelFocus, AnAppIdOfAnyLengthIsKeptCutToTheBound) {
    ToplevelFocus focus;
    const std::string huge(100000, 'x');
    focus.Added(1);
    focus.AppIdChanged(1, huge);
    focus.StateChanged(1, true);
    focus.Done(1);
    const FocusedApp app = focus.Focus();
    ASSERT_EQ(app.AppIds.size(), 1u);
    EXPECT_EQ(app.AppIds[0], std::string(ToplevelFocus::kMaxAppIdBytes, 'x'));
}

// The cut backs off to the start of a split UTF-8 sequence. For example, with max-1 'a' bytes
// followed by a 2-byte character, its lead byte sits at max-1 and its continuation at max, so
// max-1 bytes are kept. A character ending exactly at the cut is kept whole. A run of continuation
// bytes alone is backed off by at most three, leaving max-3.
TEST(ToplevelFocus, TheBoundNeverSplitsAUtf8Sequence) {
    const std::size_t max = ToplevelFocus::kMaxAppIdBytes;
    struct Row {
        const char* Name;
        std::string In;
        std::size_t Kept;
    };
    const Row rows[] = {
        {"short", "org.example.App", 15},
        {"exactly the bound", std::string(max, 'a'), max},
        {"one byte over", std::string(max + 1, 'a'), max},
        {"a 2-byte character across the cut", std::string(max - 1, 'a') + "\xC3\xA9" + "tail", max - 1},
        {"a 3-byte character across the cut", std::string(max - 2, 'a') + "\xE2\x82\xAC" + "tail", max - 2},
        {"a 4-byte character across the cut", std::string(max - 3, 'a') + "\xF0\x9F\x8E\xAE" + "tail", max - 3},
        {"a character ending at the cut stays", std::string(max - 2, 'a') + "\xC3\xA9" + "tail", max},
        {"continuation bytes only: at most three given back", std::string(max + 50, '\x80'), max - 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // The kept text must also be a prefix of the input, not just the right length.
        const std::string kept = BoundedAppId(row.In);
        EXPECT_EQ(kept.size(), row.Kept);
        EXPECT_EQ(kept, row.In.substr(0, row.Kept));
    }
}

// The array holds 32-bit values copied in host byte order, and by these rows the value 2 means
// activated. Only whole 4-byte values count: 6 bytes hold just {2}, and 3 bytes hold none. A null
// array is false even with a nonzero size.
TEST(ToplevelFocus, TheStateArraySaysActivatedWhereItHoldsTwo) {
    struct Row {
        const char* Name;
        std::vector<std::uint32_t> States;
        std::size_t Bytes;  // how many bytes of it the event carries
        bool Activated;
    };
    const Row rows[] = {
        {"no state", {}, 0, false},
        {"activated alone", {2}, 4, true},
        {"maximized and fullscreen", {0, 3}, 8, false},
        {"minimized, activated, fullscreen", {1, 2, 3}, 12, true},
        {"values this program does not know", {7, 0xFFFFFFFF}, 8, false},
        {"a part value after a whole one is ignored", {2, 0}, 6, true},
        {"only a part of a value", {2}, 3, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // At an odd address: the array's bytes need no alignment.
        std::vector<unsigned char> buffer(row.States.size() * 4 + 1);
        // The copy is skipped for an empty row, whose vector may have no storage.
        if (!row.States.empty()) std::memcpy(buffer.data() + 1, row.States.data(), row.States.size() * 4);
        EXPECT_EQ(StatesSayActivated(buffer.data() + 1, row.Bytes), row.Activated);
    }
    EXPECT_FALSE(StatesSayActivated(nullptr, 8));
}

}  // namespace
}  // namespace quelvard
