// SPDX-License-Identifier: GPL-3.0-or-later
// The assignment dialog on the offscreen platform over the default skin set: each mode from
// opening to OK and to Cancel, with clicks on its skin, keys through the keyboard hook and
// menu choices answered at once; the slot bytes that come back and the macro library file.

#include "assignment_dialog_fixture.h"

namespace quelvard {
namespace {

TEST_F(AssignmentDialogTest, OpensCentredOnTheMainWindowShapedAndWithItsCaptions) {
    TButtonSlot slot = SlotWith(MenuItem::HotKey);
    Run(0, slot, [&] {
        const QRect owner = form.frameGeometry(), shown = dialog.Window().geometry();
        const TPictureParts* normal = Skin().NormalImage();
        EXPECT_EQ(shown.size(), QSize(normal->Width(), normal->Height()));
        EXPECT_EQ(shown.left(), owner.left() + (owner.width() - normal->Width()) / 2);
        EXPECT_EQ(shown.top(), owner.top() + (owner.height() - normal->Height()) / 2);
        EXPECT_FALSE(dialog.Window().mask().isEmpty());  // set, though this platform cannot show it
        EXPECT_EQ(Skin().FindControl("Caption Title")->Caption, u"Combo Key");
        EXPECT_EQ(Skin().FindControl("BUTTON_OK")->Caption, u"OK");
        // The key field lies on its skin control, which the skin no longer draws or hit-tests.
        const TRect key = Skin().FindControl("Single Key")->Area.Rect;
        EXPECT_EQ(dialog.KeyField().geometry(), QRect(key.left, key.top, key.Width(), key.Height()));
        EXPECT_TRUE(dialog.KeyField().isVisible());
        EXPECT_FALSE(Skin().FindControl("Single Key")->Live);
        EXPECT_FALSE(dialog.MacroList().isVisible());
        Click("BUTTON_CANCEL");
    });
}

TEST_F(AssignmentDialogTest, ComboKeyOkStoresTheCheckedModifiersAndTheCapturedKey) {
    const TButtonSlot before = SlotWith(MenuItem::HotKey);
    TButtonSlot slot = before;
    const bool confirmed = Run(0, slot, [&] {
        EXPECT_TRUE(hook.Installed());
        EXPECT_TRUE(dialog.KeyField().hasFocus());
        Click("Ctrl");
        Click("Alt");
        Type(kA);
        EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("A"));
        Click("BUTTON_OK");
    });
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(hook.Installed());
    TButtonSlot expected = before;
    EncodeComboKey(expected, ComboInput{false, true, false, true, false, KeyNameAndCode('A', false).Code});
    EXPECT_TRUE(SameBytes(slot, expected));
    EXPECT_EQ(KeySequenceText(slot, 0, texts), u"Ctrl+Alt+A");
}

TEST_F(AssignmentDialogTest, ComboKeyCancelAndOkWithNothingLeaveTheSlotAsItWas) {
    TButtonSlot slot = SlotWith(MenuItem::HotKey);
    slot.Combo.ComboShift = 1;  // former bytes show as check-box states
    const TButtonSlot before = slot;
    EXPECT_FALSE(Run(0, slot, [&] {
        EXPECT_TRUE(Checked("Shift"));
        Type(kA);
        Click("BUTTON_CANCEL");
    }));
    EXPECT_TRUE(SameBytes(slot, before));
    EXPECT_FALSE(Run(0, slot, [&] {
        Click("Shift");  // now no key and no modifier
        Click("BUTTON_OK");
    }));
    EXPECT_TRUE(SameBytes(slot, before));
}

TEST_F(AssignmentDialogTest, TheKeyFieldTakesTabAndEscAsKeysIgnoresReleasesAndKeysWithoutCode) {
    TButtonSlot slot = SlotWith(MenuItem::HotKey);
    Run(0, slot, [&] {
        Click("None");
        EXPECT_FALSE(Enabled("Ctrl"));
        Type(kTab);  // a key, not a move to the next field
        EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("TAB"));
        EXPECT_TRUE(dialog.KeyField().hasFocus());
        Type(kEscape);  // a key, not the dialog's cancel
        EXPECT_TRUE(dialog.Window().isVisible());
        EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("Esc"));
        SendKey(QEvent::KeyRelease, kA);  // a release alone changes nothing
        Type(kF13);                       // no key code: swallowed, nothing changes
        EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("Esc"));
        Click("BUTTON_OK");
    });
    TButtonSlot expected = SlotWith(MenuItem::HotKey);
    EncodeComboKey(expected, ComboInput{true, false, false, false, false, KeyNameAndCode(0x1B, false).Code});
    EXPECT_TRUE(SameBytes(slot, expected));
}

TEST_F(AssignmentDialogTest, MouseClickRepeatTakesTheChosenButtonAndHoldsTheRepeatAtTwenty) {
    TButtonSlot slot = SlotWith(MenuItem::MouseBtnRepeat);
    const TButtonSlot before = slot;
    choose = [](QMenu& menu) { return Nth(menu, 2); };  // "MB"
    EXPECT_TRUE(Run(1, slot, [&] {
        EXPECT_EQ(dialog.ChoiceMenu().actions().size(), 3);
        Click("btn");
        EXPECT_EQ(Skin().FindControl("btn")->Caption, u"MB");
        TypeText(dialog.RepeatField(), QStringLiteral("25x"));
        EXPECT_EQ(dialog.RepeatField().text(), QStringLiteral("20"));
        TypeText(dialog.SpeedField(), QStringLiteral("1"));
        EXPECT_EQ(dialog.SpeedField().text(), QStringLiteral("2"));
        Click("BUTTON_OK");
    }));
    TButtonSlot expected = before;
    EncodeMouseClickRepeat(expected, kMouseMiddleCode, 20);
    EXPECT_TRUE(SameBytes(slot, expected));
    EXPECT_EQ(slot.Function.EventCount, 40);

    // Reopened: the stored choice shows; Cancel keeps it.
    const TButtonSlot stored = slot;
    EXPECT_FALSE(Run(1, slot, [&] {
        EXPECT_EQ(Skin().FindControl("btn")->Caption, u"MB");
        EXPECT_EQ(dialog.RepeatField().text(), QStringLiteral("20"));
        Click("BUTTON_CANCEL");
    }));
    EXPECT_TRUE(SameBytes(slot, stored));
}

TEST_F(AssignmentDialogTest, KeyboardRepeatWithAnEmptyRepeatFieldStoresTheSingleKey) {
    TButtonSlot slot = SlotWith(MenuItem::KeyboardRepeat);
    const TButtonSlot before = slot;
    EXPECT_TRUE(Run(2, slot, [&] {
        Type(kF5);
        EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("F5"));
        dialog.RepeatField().clear();
        Click("BUTTON_OK");
    }));
    TButtonSlot expected = before;
    EncodeKeyRepeat(expected, KeyNameAndCode(0x74, false).Code, 0);
    EXPECT_TRUE(SameBytes(slot, expected));

    // No key: OK closes as cancelled.
    TButtonSlot empty = before;
    EXPECT_FALSE(Run(2, empty, [&] { Click("BUTTON_OK"); }));
    EXPECT_TRUE(SameBytes(empty, before));
}

TEST_F(AssignmentDialogTest, MacroSelectionTakesTheChosenLibraryMacroWithItsRepeatMode) {
    WriteLibrary({{u"Copy", {{127, true}, {KeyNameAndCode('C', false).Code, true}}}, {u"Paste", {{10, true}, {10, false}}}});
    TButtonSlot slot = SlotWith(MenuItem::MacroSelect);
    const std::string file = FileBytes(paths.ConfigDir() / "macro.ted");
    choose = [](QMenu& menu) { return Nth(menu, 1); };
    EXPECT_TRUE(Run(4, slot, [&] {
        EXPECT_EQ(dialog.ChoiceMenu().actions().size(), 2);
        Click("Macro");
        EXPECT_EQ(Skin().FindControl("Macro")->Caption, u"Paste");
        Click("repeat3");
        Click("BUTTON_OK");
    }));
    const MacroLibrary library = ReadLibrary();
    // The chosen macro, its events encoded again from the dialog's list.
    TButtonSlot expected = library.Macro(1);
    ClearEvents(expected.Function);
    for (int i = 0; i < library.Macro(1).Function.EventCount; ++i)
        AddEvent(expected.Function, library.Macro(1).Function.Events[i], EventIsPress(library.Macro(1).Function, i));
    expected.RepeatMode1 = 0;
    expected.RepeatMode2 = 0;
    expected.RepeatMode3 = 1;
    EXPECT_TRUE(SameBytes(slot, expected));
    EXPECT_EQ(KeySequenceText(slot, 4, texts), u"Paste");
    EXPECT_EQ(FileBytes(paths.ConfigDir() / "macro.ted"), file);  // mode 4 writes no file

    // Reopened on that slot: its macro is the choice; without a macro OK cancels.
    EXPECT_TRUE(Run(4, slot, [&] {
        EXPECT_EQ(Skin().FindControl("Macro")->Caption, u"Paste");
        EXPECT_TRUE(Checked("repeat3"));
        Click("BUTTON_OK");
    }));
    TButtonSlot none = SlotWith(MenuItem::MacroSelect);
    const TButtonSlot before = none;
    EXPECT_FALSE(Run(4, none, [&] { Click("BUTTON_OK"); }));
    EXPECT_TRUE(SameBytes(none, before));
}

}  // namespace
}  // namespace quelvard
