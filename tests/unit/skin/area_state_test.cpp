// SPDX-License-Identifier: GPL-3.0-or-later
// The hover / press / click truth table of one hit area (the table in skin/area_state.h).
#include <gtest/gtest.h>

#include "skin/area_state.h"

namespace quelvard {
namespace {

// The three persistent flags of a hit area; the defaulted == lets a whole state be compared at
// once.
struct Flags {
    bool over, down, pressed;
    friend bool operator==(const Flags&, const Flags&) = default;
};

// One table row: the inputs (cursor inside, button held, window in the foreground), the flags
// before and after, and the expected Clicked and return value.
struct Row {
    const char* what;
    bool inside;
    bool button;
    bool foreground;
    Flags before;
    Flags after;
    bool clicked;
    bool changed;
};

// kHeldOut is Pressed with the cursor away, and kCheckedOut and kCheckedOver have Down without
// Pressed. kOverHeld is what a held-out area becomes on re-entry with the button up: Pressed stays
// set and no click happens.
constexpr Flags kIdle{false, false, false}, kHover{true, false, false}, kPressed{true, true, true},
    kHeldOut{false, false, true}, kCheckedOut{false, true, false}, kCheckedOver{true, true, false},
    kOverHeld{true, false, true};

class AreaStateTable : public ::testing::TestWithParam<Row> {};

TEST_P(AreaStateTable, Step) {
    const Row& r = GetParam();
    THitArea a;
    a.Over = r.before.over;
    a.Down = r.before.down;
    a.Pressed = r.before.pressed;
    // In this table, a click happens only on a release inside from kPressed, and losing the
    // foreground clears every flag. A change in Pressed alone, as when the foreground is lost from
    // kHeldOut, is not reported as changed.
    const bool changed = StepAreaState(a, r.inside, r.button, r.foreground);
    EXPECT_EQ((Flags{a.Over, a.Down, a.Pressed}), r.after);
    EXPECT_EQ(a.Clicked, r.clicked);
    EXPECT_EQ(changed, r.changed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AreaStateTable,
    ::testing::Values(
        //  what                         inside button fg    before       after        click  changed
        Row{"enter",                     true,  false, true, kIdle,       kHover,      false, true},
        Row{"stay hovering",             true,  false, true, kHover,      kHover,      false, false},
        Row{"enter with button down",    true,  true,  true, kIdle,       kPressed,    false, true},
        Row{"press",                     true,  true,  true, kHover,      kPressed,    false, true},
        Row{"hold",                      true,  true,  true, kPressed,    kPressed,    false, false},
        Row{"release inside: click",     true,  false, true, kPressed,    kHover,      true,  true},
        Row{"re-enter while held",       true,  true,  true, kHeldOut,    kPressed,    false, true},
        Row{"lost release, inside",      true,  false, true, kHeldOut,    kOverHeld,   false, true},
        Row{"hover a checked toggle",    true,  false, true, kCheckedOut, kCheckedOver, false, true},
        Row{"press on checked Down",     true,  true,  true, kCheckedOver, kCheckedOver, false, false},
        Row{"leave while held",          false, true,  true, kPressed,    kHeldOut,    false, true},
        Row{"release outside: no click", false, false, true, kPressed,    kIdle,       false, true},
        Row{"leave",                     false, false, true, kHover,      kIdle,       false, true},
        Row{"held outside",              false, true,  true, kHeldOut,    kHeldOut,    false, false},
        Row{"lose foreground while held", false, true, false, kHeldOut,   kIdle,       false, false},
        Row{"lose foreground pressed",   false, true,  false, kPressed,   kIdle,       false, true},
        Row{"idle stays idle",           false, false, true, kIdle,       kIdle,       false, false}),
    [](const auto& info) {
        std::string name;
        // Test names allow only letters, digits and underscores, so every other character becomes
        // an underscore. The unsigned char cast keeps isalnum defined for bytes above 127.
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
}  // namespace quelvard
