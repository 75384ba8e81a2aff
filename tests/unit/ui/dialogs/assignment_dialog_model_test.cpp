// SPDX-License-Identifier: GPL-3.0-or-later
// The assignment dialog's logic over a fake window: each mode's fields and controls at the
// opening, what the fields show of each kind of slot and store back at OK, the choice menu,
// the number fields' ranges, the key field's capture and Escape.

#include <cstring>
#include <set>
#include <tuple>

#include "assignment_dialog_model_fixture.h"

namespace quelvard::testing {
namespace {

// The numbers the fake hook types for A and B; typed, kVkB reaches the key field as "B" and is
// stored as kCodeB, so each pair below stands for one key.
constexpr unsigned kVkA = 0x41, kVkB = 0x42;
constexpr std::uint8_t kCodeA = 1, kCodeB = 2;  // their key codes in the records

// Numbers 0 to 4 each map to one mode in this order; the loop checks one value below, one just
// above and one far above, all giving std::nullopt.
TEST(AssignmentModeTest, TheMainWindowsNumbersInOrder) {
    EXPECT_EQ(AssignmentModeOf(0), AssignmentMode::ComboKey);
    EXPECT_EQ(AssignmentModeOf(1), AssignmentMode::MouseClickRepeat);
    EXPECT_EQ(AssignmentModeOf(2), AssignmentMode::KeyboardRepeat);
    EXPECT_EQ(AssignmentModeOf(3), AssignmentMode::MacroManager);
    EXPECT_EQ(AssignmentModeOf(4), AssignmentMode::MacroChoice);
    for (const int outside : {-1, 5, 100}) EXPECT_EQ(AssignmentModeOf(outside), std::nullopt) << outside;
}

TEST_F(AssignmentModelTest, EachModePlacesItsFieldsAndArmsTheKeyField) {
    using F = DialogField;
    // A field missing from placed must be unplaced, so each row states every field's placement;
    // the two read-only flags are checked even for fields the mode does not place.
    struct Case {
        AssignmentMode mode;
        MenuItem item;
        std::set<F> placed;
        bool speedReadOnly, repeatReadOnly;
        bool capturing;  // the key field has the keyboard, armed, with the hook installed
    };
    // MacroChoice places none of the five fields yet keeps both number fields read-only, and only
    // ComboKey and KeyboardRepeat capture, the two modes that place the key field.
    const Case cases[] = {
        {AssignmentMode::ComboKey, MenuItem::HotKey, {F::Key}, true, true, true},
        {AssignmentMode::MouseClickRepeat, MenuItem::MouseBtnRepeat, {F::Speed, F::Repeat}, false, false, false},
        {AssignmentMode::KeyboardRepeat, MenuItem::KeyboardRepeat, {F::Key, F::Speed, F::Repeat}, false, false, true},
        {AssignmentMode::MacroManager, MenuItem::MacroManagement, {F::MacroList, F::EventList, F::Repeat}, true, false,
         false},
        {AssignmentMode::MacroChoice, MenuItem::MacroSelect, {}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Focus and arming are cleared before each opening so a capturing case cannot make the
        // next, non-capturing one pass or fail by what it left behind.
        view.focus.reset();
        model.ArmKeyField(false);
        Open(c.mode, SlotWith(c.item));
        for (const F field : {F::Key, F::Speed, F::Repeat, F::MacroList, F::EventList}) {
            const bool placed = c.placed.contains(field);
            EXPECT_EQ(Field(field).placed, placed) << static_cast<int>(field);
            // A placed field wears white on black.
            if (placed) {
                // Comparing both colours as one pair gives one message naming the field when
                // either colour is wrong.
                EXPECT_EQ(std::pair(Field(field).back, Field(field).text), std::pair(TColor{0}, TColor{0xFFFFFF}));
            }
        }
        EXPECT_EQ(Field(F::Speed).readOnly, c.speedReadOnly);
        EXPECT_EQ(Field(F::Repeat).readOnly, c.repeatReadOnly);
        // The three checks must agree: focus on the key field, the model's armed flag and the
        // installed hook all follow the same capture state.
        EXPECT_EQ(view.focus == F::Key, c.capturing);
        EXPECT_EQ(model.KeyFieldArmed(), c.capturing);
        EXPECT_EQ(hook.Installed(), c.capturing);
        EXPECT_FALSE(view.description.empty());
        // Ended must remove the hook; ReleaseSkin then lets the next case open on a fresh skin.
        model.Ended();
        EXPECT_FALSE(hook.Installed());
        model.ReleaseSkin();
    }
}

TEST_F(AssignmentModelTest, AFieldLiesOnItsControlWhichTheSkinNoLongerDraws) {
    Open(AssignmentMode::KeyboardRepeat, SlotWith(MenuItem::KeyboardRepeat));
    const TSkinButton* btn = Skin().FindControl("btn");
    // The key field takes btn's rectangle, and btn becomes a picture slot that is not live, while
    // "Single Key" stays live.
    EXPECT_EQ(Field(DialogField::Key).area, btn->Area.Rect);
    EXPECT_EQ(btn->Kind, TControlKind::PictureSlot);
    EXPECT_FALSE(btn->Live);
    EXPECT_TRUE(Skin().FindControl("Single Key")->Live);  // the combination key's place stays
}

TEST_F(AssignmentModelTest, WhatTheFieldsShowOfEachKind) {
    TButtonSlot combo = SlotWith(MenuItem::HotKey);
    ComboInput input;
    // Ctrl and Alt are set and Shift, Win+ and None left clear, which the check boxes at the
    // opening must mirror one for one.
    input.Ctrl = input.Alt = true;
    input.Key = kCodeA;
    EncodeComboKey(combo, input);
    TButtonSlot keys = SlotWith(MenuItem::KeyboardRepeat);
    EncodeKeyRepeat(keys, kCodeB, 7);
    TButtonSlot clicks = SlotWith(MenuItem::MouseBtnRepeat);
    EncodeMouseClickRepeat(clicks, kMouseRightCode, 3);

    Open(AssignmentMode::ComboKey, combo);
    EXPECT_EQ(Field(DialogField::Key).value, u"A");
    EXPECT_EQ(model.KeyFieldCode(), kCodeA);
    for (const auto& [box, on] : {std::pair{"None", false}, std::pair{"Ctrl", true}, std::pair{"Shift", false},
                                  std::pair{"Alt", true}, std::pair{"Win+", false}}) {
        EXPECT_EQ(Checked(box), on) << box;
    }
    model.ReleaseSkin();

    Open(AssignmentMode::KeyboardRepeat, keys);
    EXPECT_EQ(Field(DialogField::Key).value, u"B");
    EXPECT_EQ(Field(DialogField::Repeat).value, u"7");
    // The range is applied to typed text only: NumberFieldsHoldTheirRanges shows a typed 1 held as
    // 2, while the opening shows the stored 0 as it is.
    EXPECT_EQ(Field(DialogField::Speed).value, u"0");  // below its range, on purpose
    model.ReleaseSkin();

    Open(AssignmentMode::MouseClickRepeat, clicks);
    EXPECT_EQ(Skin().FindControl("btn")->Caption, texts.LocalText(1));  // the right button
    EXPECT_EQ(Field(DialogField::Repeat).value, u"3");
    EXPECT_EQ(Field(DialogField::Speed).value, u"0");
}

TEST_F(AssignmentModelTest, AChosenMacroShowsItsEventsAndTheSlotsRepeatMode) {
    WriteLibrary({u"Alpha"});
    TButtonSlot chosen = NewMacroRecord();
    SetMacroName(chosen, u"Alpha");
    // Only the third repeat mode is set, so exactly the third radio button must be checked at the
    // opening.
    chosen.RepeatMode1 = 0;
    chosen.RepeatMode3 = 1;
    Open(AssignmentMode::MacroChoice, chosen);
    EXPECT_EQ(Skin().FindControl("Macro")->Caption, u"Alpha");
    // One event row per press and release: a press is the key code plus kEventPressData, a release
    // the bare code.
    EXPECT_EQ(events.rows, (std::vector<int>{kCodeA + kEventPressData, kCodeA}));
    EXPECT_EQ(Field(DialogField::Repeat).value, u"1");
    EXPECT_TRUE(Checked("BUTTON_Delay_ON_OFF"));  // as a new macro counts delays
    EXPECT_EQ(std::tuple(Checked("repeat1"), Checked("repeat2"), Checked("repeat3")), std::tuple(false, false, true));
}

// OK stores the fields into the slot by its kind; what cannot be stored cancels.
TEST_F(AssignmentModelTest, OkStoresTheFieldsByKind) {
    struct Case {
        const char* name;
        AssignmentMode mode;
        MenuItem item;
        // user plays the input before OK; a null expected means the slot must stay as opened.
        std::function<void()> user;
        int result;
        std::function<void(TButtonSlot&)> expected;  // the slot from the opening's
    };
    const Case cases[] = {
        {"a key repeated", AssignmentMode::KeyboardRepeat, MenuItem::KeyboardRepeat,
         [&] {
             // Type returns true only while the key field captures, so a false here would mean the
             // key never reached the field.
             EXPECT_TRUE(hook.Type(kVkB));
             Type(DialogField::Repeat, u"9");
         },
         kDialogConfirmed, [](TButtonSlot& s) { EncodeKeyRepeat(s, kCodeB, 9); }},
        {"a repeat without a key", AssignmentMode::KeyboardRepeat, MenuItem::KeyboardRepeat,
         [&] { Type(DialogField::Repeat, u"9"); }, kDialogCancelled, nullptr},
        {"an empty repeat is 0", AssignmentMode::KeyboardRepeat, MenuItem::KeyboardRepeat,
         [&] { hook.Type(kVkA); }, kDialogConfirmed, [](TButtonSlot& s) { EncodeKeyRepeat(s, kCodeA, 0); }},
        {"a key with Shift", AssignmentMode::ComboKey, MenuItem::HotKey,
         [&] {
             hook.Type(kVkA);
             Click("Shift");
         },
         kDialogConfirmed,
         [](TButtonSlot& s) {
             ComboInput input;
             input.Shift = true;
             input.Key = kCodeA;
             EncodeComboKey(s, input);
         }},
        {"None drops the checked modifiers", AssignmentMode::ComboKey, MenuItem::HotKey,
         [&] {
             hook.Type(kVkA);
             Click("Ctrl");
             Click("None");
         },
         kDialogConfirmed,
         [](TButtonSlot& s) {
             s.Combo.ComboCtrl = 1;  // the click's byte stays; None leaves it out of the key
             ComboInput input;
             input.None = true;
             input.Key = kCodeA;
             EncodeComboKey(s, input);
         }},
        {"neither a key nor a modifier", AssignmentMode::ComboKey, MenuItem::HotKey, [] {}, kDialogCancelled, nullptr},
        {"the middle button", AssignmentMode::MouseClickRepeat, MenuItem::MouseBtnRepeat,
         [&] {
             // Answer 2 picks the third menu item, which stores kMouseMiddleCode.
             view.choiceAnswer = 2;
             Click("btn");
             Type(DialogField::Repeat, u"4");
         },
         kDialogConfirmed, [](TButtonSlot& s) { EncodeMouseClickRepeat(s, kMouseMiddleCode, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the menu answer and the recorded ends keeps Result reading only this case's
        // end.
        view.choiceAnswer = -1;
        view.ends.clear();
        const TButtonSlot opened = SlotWith(c.item);
        Open(c.mode, opened);
        c.user();
        Click("OK");
        EXPECT_EQ(Result(), c.result);
        TButtonSlot expected = opened;
        if (c.expected) c.expected(expected);
        // The compare is byte for byte, so every byte not expected to change must still match the
        // opened slot, which is why the Ctrl byte at the None case is set by hand.
        EXPECT_EQ(std::memcmp(&model.WorkingSlot(), &expected, sizeof expected), 0);
        // The hook is gone after OK whether it confirmed or cancelled.
        EXPECT_FALSE(hook.Installed());
        model.Ended();
        model.ReleaseSkin();
    }
}

TEST_F(AssignmentModelTest, NoneTakesTheModifiersAwayAndGivesThemBack) {
    TButtonSlot combo = SlotWith(MenuItem::HotKey);
    Open(AssignmentMode::ComboKey, combo);
    Click("Ctrl");
    Click("Alt");
    // None unchecks and disables the four modifiers but remembers them; the second None restores
    // Ctrl and Alt checked and Shift and Win+ clear.
    Click("None");
    for (const char* box : {"Ctrl", "Shift", "Alt", "Win+"}) {
        EXPECT_FALSE(Enabled(box)) << box;
        EXPECT_FALSE(Checked(box)) << box;
    }
    Click("None");
    for (const auto& [box, on] : {std::pair{"Ctrl", true}, std::pair{"Shift", false}, std::pair{"Alt", true},
                                  std::pair{"Win+", false}}) {
        EXPECT_TRUE(Enabled(box)) << box;
        EXPECT_EQ(Checked(box), on) << box;
    }
}

TEST_F(AssignmentModelTest, CancelAndExitLeaveTheSlot) {
    // Both controls cancel even with a key already typed, and both remove the hook.
    for (const char* control : {"Cancel", "BUTTON_EXIT"}) {
        SCOPED_TRACE(control);
        view.ends.clear();
        Open(AssignmentMode::KeyboardRepeat, SlotWith(MenuItem::KeyboardRepeat));
        hook.Type(kVkA);
        Click(control);
        EXPECT_EQ(Result(), kDialogCancelled);
        EXPECT_FALSE(hook.Installed());
        model.ReleaseSkin();
    }
    // Closed already (or never open): nothing more.
    view.ends.clear();
    // Once the dialog has ended, closing again adds no end, so a late close cannot overwrite the
    // result.
    model.CloseDialog(kDialogConfirmed);
    EXPECT_TRUE(view.ends.empty());
}

TEST_F(AssignmentModelTest, NumberFieldsHoldTheirRanges) {
    struct Case {
        AssignmentMode mode;
        DialogField field;
        std::u16string typed, held;
    };
    // Read by mode: mouse speed holds 2 to 255 (1 becomes 2, 300 becomes 255); mouse repeat caps
    // at 20 and keeps 0; keyboard repeat drops non-digits ("1x2" becomes "12") and may stay empty;
    // the manager's repeat holds 1 to 255 (0 becomes 1, 256 becomes 255).
    const Case cases[] = {
        {AssignmentMode::MouseClickRepeat, DialogField::Speed, u"1", u"2"},
        {AssignmentMode::MouseClickRepeat, DialogField::Speed, u"300", u"255"},
        {AssignmentMode::MouseClickRepeat, DialogField::Speed, u"40", u"40"},
        {AssignmentMode::MouseClickRepeat, DialogField::Repeat, u"25", u"20"},
        {AssignmentMode::MouseClickRepeat, DialogField::Repeat, u"0", u"0"},
        {AssignmentMode::KeyboardRepeat, DialogField::Repeat, u"1x2", u"12"},
        {AssignmentMode::KeyboardRepeat, DialogField::Repeat, u"", u""},
        {AssignmentMode::MacroManager, DialogField::Repeat, u"0", u"1"},
        {AssignmentMode::MacroManager, DialogField::Repeat, u"255", u"255"},
        {AssignmentMode::MacroManager, DialogField::Repeat, u"256", u"255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed) + " mode " + std::to_string(static_cast<int>(c.mode)));
        // Every case opens a KeyboardRepeat slot, so the limits come from the mode alone, not from
        // the slot's kind.
        Open(c.mode, SlotWith(MenuItem::KeyboardRepeat));
        Type(c.field, c.typed);
        EXPECT_EQ(Field(c.field).value, c.held);
        model.ReleaseSkin();
    }
}

TEST_F(AssignmentModelTest, TheMouseButtonChoice) {
    Open(AssignmentMode::MouseClickRepeat, SlotWith(MenuItem::MouseBtnRepeat));
    // The menu offers the three local texts in order; the answer is an index into this list.
    EXPECT_EQ(view.choiceItems, (std::vector<std::u16string>{texts.LocalText(0), texts.LocalText(1), texts.LocalText(2)}));
    view.choiceAnswer = -1;  // the menu closed without a choice
    Click("btn");
    // Clicking btn opens the menu once, under btn; with no choice the caption shows LocalText(0).
    EXPECT_EQ(view.choiceOpenedUnder, std::vector<std::string>{"btn"});
    EXPECT_EQ(Skin().FindControl("btn")->Caption, texts.LocalText(0));
    view.choiceAnswer = 1;
    Click("btn");
    EXPECT_EQ(Skin().FindControl("btn")->Caption, texts.LocalText(1));
}

TEST_F(AssignmentModelTest, TheMacroChoiceListsTheLibraryAndSelectsTheChosenMacro) {
    WriteLibrary({u"Alpha", u"Fish & Chips", u"A name longer than fifteen"});
    TButtonSlot chosen = NewMacroRecord();
    Open(AssignmentMode::MacroChoice, chosen);
    // As the menu shows them: cut to 15 characters, a '&' doubled so it is no key mark.
    EXPECT_EQ(view.choiceItems, (std::vector<std::u16string>{u"Alpha", u"Fish && Chips", u"A name longer t"}));
    view.choiceAnswer = 1;
    Click("Macro");
    EXPECT_EQ(Skin().FindControl("Macro")->Caption, u"Fish & Chips");
    // The library selection follows the menu index, and the name is written into the working slot
    // at once, before OK.
    EXPECT_EQ(library.Selection(), 1);
    EXPECT_EQ(MacroNameOf(model.WorkingSlot()), u"Fish & Chips");
    // A repeat radio sets its own mode to 1 and clears the other two.
    Click("repeat2");
    EXPECT_EQ(std::tuple(model.WorkingSlot().RepeatMode1, model.WorkingSlot().RepeatMode2,
                         model.WorkingSlot().RepeatMode3),
              std::tuple(0, 1, 0));
    Click("OK");
    EXPECT_EQ(Result(), kDialogConfirmed);
}

TEST_F(AssignmentModelTest, AnEmptyLibraryOffersNoMenu) {
    Open(AssignmentMode::MacroChoice, NewMacroRecord());
    EXPECT_TRUE(view.choiceItems.empty());
    // With no names there is no menu to open, so the click opens nothing.
    Click("Macro");
    EXPECT_TRUE(view.choiceOpenedUnder.empty());
}

TEST_F(AssignmentModelTest, TheKeyFieldTakesOneKeyThenEscapeCancels) {
    Open(AssignmentMode::KeyboardRepeat, SlotWith(MenuItem::KeyboardRepeat));
    // While the key field captures, Escape is taken as the key and does not end the dialog.
    model.EscapeReachedWindow();  // a key like any other while the field captures
    EXPECT_TRUE(view.ends.empty());
    EXPECT_TRUE(hook.Type(kVkB));
    EXPECT_EQ(Field(DialogField::Key).value, u"B");
    // One key disarms the field and hands the keyboard to OK, so a second key is refused and the
    // field keeps "B"; only then does Escape cancel.
    EXPECT_FALSE(model.KeyFieldArmed());
    EXPECT_EQ(Skin().FocusedControl(), Skin().FindControl("OK"));  // the keyboard goes to OK
    EXPECT_FALSE(hook.Type(kVkA));                           // no longer captured
    EXPECT_EQ(Field(DialogField::Key).value, u"B");
    model.EscapeReachedWindow();
    EXPECT_EQ(Result(), kDialogCancelled);
}

TEST_F(AssignmentModelTest, EscapeNeverEndsTheMacroManager) {
    Open(AssignmentMode::MacroManager, NewMacroRecord());
    // The manager claims Escape as a skin key, so it never ends that mode; MouseClickRepeat does
    // not claim it and Escape cancels there.
    EXPECT_TRUE(model.TakesSkinKey(SkinKey::Escape));
    model.EscapeReachedWindow();
    EXPECT_TRUE(view.ends.empty());
    model.ReleaseSkin();
    Open(AssignmentMode::MouseClickRepeat, SlotWith(MenuItem::MouseBtnRepeat));
    EXPECT_FALSE(model.TakesSkinKey(SkinKey::Escape));
    model.EscapeReachedWindow();
    EXPECT_EQ(Result(), kDialogCancelled);
}

}  // namespace
}  // namespace quelvard::testing
