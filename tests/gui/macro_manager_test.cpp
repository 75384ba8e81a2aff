// SPDX-License-Identifier: GPL-3.0-or-later
// The macro manager (mode 3 of the assignment dialog) on the offscreen platform: new macros
// and their names, recording through the keyboard hook, the event menu, deleting, and what
// OK and Cancel leave in config/macro.ted, including a file that cannot be written.

#include <QApplication>

#include "assignment_dialog_fixture.h"

namespace quelvard {
namespace {

// Counts the key presses that reach a widget.
class KeyPressCounter : public QObject {
public:
    // The counter is parented to the widget it watches, so the widget deletes it; the filter is
    // installed on that same widget, so it sees only the widget's own events.
    explicit KeyPressCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    std::vector<int> keys;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The filter returns false, so every event, key presses included, goes on to the widget
        // unchanged: counting never swallows a key.
        if (event->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

// The helpers drive the dialog only through clicks, keys and the skin's controls; events are read
// back as ints, where a press is its code plus kEventPressData.
class MacroManagerTest : public AssignmentDialogTest {
protected:
    // The dialog as the Button page's "Macro Edit" opens it: a scratch slot.
    bool RunManager(const std::function<void()>& drive) {
        // The slot is local and thrown away after Run, so tests that use this helper check results
        // through the library file and the dialog, not the button.
        TButtonSlot scratch = SlotWith(MenuItem::MacroManagement);
        return Run(3, scratch, drive);
    }
    // The dialog opened for a button whose macro is named: that macro is selected.
    bool RunManagerOn(const std::u16string& macro, TButtonSlot& slot, const std::function<void()>& drive) {
        // The slot is the caller's, so after Run the test can see what OK wrote into the button,
        // such as the repeat count.
        slot = SlotWith(MenuItem::MacroManagement);
        SetMacroName(slot, macro);
        return Run(3, slot, drive);
    }
    void PressEnter(QLineEdit& field) { QTest::keyClick(&field, Qt::Key_Return); }
    // The same encoding as EventsOf, so the shown list and a library macro compare directly.
    std::vector<int> Events() { return dialog.EventList().Data(); }
    fs::path LibraryFile() { return paths.ConfigDir() / "macro.ted"; }
    // A click with the left button on a row of the macro list.
    void ClickMacro(int row) {
        // An ASSERT in this void helper ends only the helper, not the test that called it.
        QListWidget& list = dialog.MacroList();
        ASSERT_NE(list.item(row), nullptr) << row;
        // The click goes to the viewport at the centre of the row's rectangle, where the list
        // takes its mouse input.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }
    // A right-button press on an event, which selects it and opens the event menu.
    void RightPressEvent(int row) {
        QtEventList& list = dialog.EventList();
        ASSERT_NE(list.topLevelItem(row), nullptr) << row;
        // Selecting and focusing first makes the press land on a selected event; which menu item
        // is then taken is up to the test's choose callback.
        list.SelectAndFocus(row);
        QTest::mousePress(list.viewport(), Qt::RightButton, {}, list.visualItemRect(list.topLevelItem(row)).center());
    }
    // A library macro's events as the event list holds them.
    static std::vector<int> EventsOf(const TButtonSlot& macro) {
        // A press is marked by adding kEventPressData: an 'A' pressed and released comes out as
        // {Press(a), a}.
        std::vector<int> events;
        for (int i = 0; i < macro.Function.EventCount; ++i)
            events.push_back(macro.Function.Events[i] + (EventIsPress(macro.Function, i) ? kEventPressData : 0));
        return events;
    }
};

// With code 10, this gives 10 + kEventPressData, the value the event list holds for that key's
// press.
constexpr int Press(std::uint8_t code) { return code + kEventPressData; }
// TColor keeps red in the low byte, then green, then blue: 0x0000B4 gives red 0xB4, green 0, blue
// 0.
QColor ColorOf(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

TEST_F(MacroManagerTest, ANewMacroIsNamedRecordedAndWrittenByOk) {
    // The event list's own codes for the two keys, looked up from their virtual keys rather than
    // assumed.
    const std::uint8_t ctrl = KeyNameAndCode(0xA2, false).Code, c = KeyNameAndCode('C', false).Code;
    TButtonSlot slot = SlotWith(MenuItem::MacroManagement);
    EXPECT_TRUE(Run(3, slot, [&] {
        EXPECT_EQ(Skin().FindControl("Caption Title")->Caption, u"Macro Manager");
        EXPECT_TRUE(Checked("BUTTON_LoopTimes_ON_OFF"));
        EXPECT_FALSE(Enabled("BUTTON_Delete"));  // an empty library: nothing selected
        Click("BUTTON_New");
        ASSERT_TRUE(dialog.NameEdit().isVisible());
        EXPECT_FALSE(Enabled("BUTTON_OK"));
        EXPECT_FALSE(dialog.EventList().isEnabled());
        QTest::keyClicks(&dialog.NameEdit(), QStringLiteral("Copy with a very long name"));
        // The name box keeps only the first 15 characters of what is typed.
        EXPECT_EQ(dialog.NameEdit().text(), QStringLiteral("Copy with a ver"));  // 15 characters
        PressEnter(dialog.NameEdit());
        EXPECT_FALSE(dialog.NameEdit().isVisible());
        EXPECT_EQ(dialog.MacroList().currentItem()->text(), QStringLiteral("Copy with a ver"));

        // One control both starts and stops a recording; its check state, caption and colour show
        // which.
        Click("BUTTON_Start_Record");
        EXPECT_TRUE(dialog.Recorder().Recording());
        EXPECT_TRUE(Checked("BUTTON_Start_Record"));
        EXPECT_EQ(Skin().FindControl("BUTTON_Start_Record")->Caption, u"Stop Recording");
        // In the byte order ColorOf reads, this is red 0xB4 with no green or blue.
        EXPECT_EQ(Skin().FindControl("BUTTON_Start_Record")->TextColor, 0x0000B4u);
        EXPECT_FALSE(dialog.MacroList().isEnabled());
        EXPECT_TRUE(dialog.EventList().isEnabled());  // it shows the recording
        EXPECT_FALSE(Enabled("BUTTON_OK"));
        EXPECT_TRUE(hook.Installed());
        // Trace: Control pressed, its repeat dropped, C pressed and released, F13 dropped, Control
        // released: four events, the two presses first.
        SendKey(QEvent::KeyPress, kControlLeft);
        SendKey(QEvent::KeyPress, kControlLeft);  // held: auto-repeat is no new event
        Type(kC);
        Type(kF13);  // no key code: swallowed, not recorded
        SendKey(QEvent::KeyRelease, kControlLeft);
        // Compare with the Control release coming last: the recording keeps the order the keys
        // arrived in.
        EXPECT_EQ(Events(), (std::vector<int>{Press(ctrl), Press(c), c, ctrl}));
        // Stopping removes the hook and frees OK again; both were held while the recording ran.
        Click("BUTTON_Start_Record");
        EXPECT_FALSE(dialog.Recorder().Recording());
        EXPECT_FALSE(hook.Installed());
        EXPECT_EQ(Skin().FindControl("BUTTON_Start_Record")->Caption, u"Start Recording");
        EXPECT_TRUE(Enabled("BUTTON_OK"));
        Click("BUTTON_OK");
    }));
    const MacroLibrary library = ReadLibrary();
    ASSERT_EQ(library.MacroCount(), 1);
    EXPECT_EQ(MacroNameOf(library.Macro(0)), u"Copy with a ver");
    EXPECT_EQ(library.Macro(0).Function.EventCount, 4);
    // The value 3 sets the two low bits, which matches events 0 and 1 (both presses) marked as
    // presses and events 2 and 3 as releases.
    EXPECT_EQ(library.Macro(0).Function.PressMask[0], 3);
    // The button slot given to Run ends up byte for byte equal to the stored macro.
    EXPECT_TRUE(SameBytes(slot, library.Macro(0)));  // the button takes the confirmed macro
}

// Each case opens a new row and must leave the list as it was, with the old macro selected and OK
// enabled.
TEST_F(MacroManagerTest, NameEntryDiscardsAnEmptyOrTakenNameAndEscape) {
    WriteLibrary({{u"Copy", {{10, true}, {10, false}}}});
    EXPECT_FALSE(RunManager([&] {
        // Three cases: an empty name confirmed, a name abandoned with Escape, and a name that is
        // already taken confirmed.
        for (const auto& [typed, key] : {std::pair{QString(), Qt::Key_Return}, std::pair{QStringLiteral("x"), Qt::Key_Escape},
                                         std::pair{QStringLiteral("Copy"), Qt::Key_Return}}) {
            Click("BUTTON_New");
            EXPECT_EQ(dialog.MacroList().count(), 2);
            QTest::keyClicks(&dialog.NameEdit(), typed);
            QTest::keyClick(&dialog.NameEdit(), key);
            // The typed text is streamed so that a failing case shows which one it was.
            EXPECT_EQ(dialog.MacroList().count(), 1) << typed.toStdString();
            EXPECT_EQ(dialog.Library().Selection(), 0);
            EXPECT_TRUE(Enabled("BUTTON_OK"));
        }
        // Run's result is false, since the dialog ends with Cancel.
        Click("BUTTON_CANCEL");
    }));
}

TEST_F(MacroManagerTest, DeleteThenCancelKeepsTheFileAndDeletingTheOnlyMacroThenOkRemovesIt) {
    WriteLibrary({{u"Copy", {{10, true}, {10, false}}}});
    const std::string file = FileBytes(LibraryFile());
    // The answers are given in order, one to each message box shown; here the single confirmation
    // is answered Ok.
    messages.answers = {MessageBoxAnswer::Ok};
    EXPECT_FALSE(RunManager([&] {
        EXPECT_FALSE(Enabled("BUTTON_Delete"));  // nothing selected yet
        ClickMacro(0);
        Click("BUTTON_Delete");
        EXPECT_EQ(dialog.MacroList().count(), 0);
        Click("BUTTON_CANCEL");
    }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Skin, "skin_message.ini");
    EXPECT_EQ(messages.shown[0].Message, u"Sure to delete the selected macro?");
    // Cancel leaves the file byte for byte as it was, even though the macro was deleted in the
    // dialog.
    EXPECT_EQ(FileBytes(LibraryFile()), file);

    // The first confirmation is answered Cancel and the second Ok, so the first delete keeps the
    // macro and the second removes it.
    messages.answers = {MessageBoxAnswer::Cancel, MessageBoxAnswer::Ok};
    EXPECT_FALSE(RunManager([&] {
        ClickMacro(0);
        Click("BUTTON_Delete");  // answered Cancel: kept
        EXPECT_EQ(dialog.MacroList().count(), 1);
        Click("BUTTON_Delete");
        Click("BUTTON_OK");  // no macro selected: the file is written, the dialog cancels
    }));
    // OK with nothing left still writes the library, now with no macros, although Run reports
    // false.
    EXPECT_EQ(ReadLibrary().MacroCount(), 0);
}

TEST_F(MacroManagerTest, RecordingWithoutASelectedMacroShowsTheHintAndDoesNotStart) {
    EXPECT_FALSE(RunManager([&] {
        // No macro is selected, so the hint box is shown and no hook is installed.
        Click("BUTTON_Start_Record");
        EXPECT_FALSE(dialog.Recorder().Recording());
        EXPECT_FALSE(Checked("BUTTON_Start_Record"));
        EXPECT_FALSE(hook.Installed());
        Click("BUTTON_CANCEL");
    }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Skin, "skin_message_hint.ini");
    EXPECT_EQ(messages.shown[0].Message, u"Before you start recording, please select the macro!");
}

TEST_F(MacroManagerTest, TheEventMenuInsertsMouseEventsBeforeTheSelectedOneAndDeletes) {
    const std::uint8_t a = KeyNameAndCode('A', false).Code;
    WriteLibrary({{u"Keys", {{a, true}, {a, false}}}});
    // Each opening of the event menu takes the next pick, so the three right presses get these
    // three actions in this order.
    std::vector<const char*> picks = {"RightClick", "MiddleUp", "Delete"};
    choose = [&](QMenu& menu) {
        // A list that is not full offers recording before the event; the delay item stays hidden.
        EXPECT_TRUE(Named(menu, "StartRecordBefore")->isVisible());
        EXPECT_FALSE(Named(menu, "InsertDelay")->isVisible());
        QAction* pick = Named(menu, picks.front());
        picks.erase(picks.begin());
        return pick;
    };
    TButtonSlot slot;
    EXPECT_TRUE(RunManagerOn(u"Keys", slot, [&] {
        QtEventList& list = dialog.EventList();
        const auto rightPress = [&](int row) {
            list.SelectAndFocus(row);
            const QPoint at = list.visualItemRect(list.topLevelItem(row)).center();
            QTest::mousePress(list.viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, at);
        };
        // Trace: {Press(a), a} becomes four events, since a Right Click adds a press and a release
        // before row 0.
        rightPress(0);  // Right Click before event 0
        EXPECT_EQ(Events(), (std::vector<int>{Press(kMouseRightCode), kMouseRightCode, Press(a), a}));
        EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("Right"));
        // Middle Up adds a single release, so row 3 (the release of a) moves to row 4: five
        // events.
        rightPress(3);  // Middle Up before event 3
        EXPECT_EQ(Events(), (std::vector<int>{Press(kMouseRightCode), kMouseRightCode, Press(a), kMouseMiddleCode, a}));
        // Row 2 is the press of a; removing it leaves four events, with the middle-button release
        // next to the release of a.
        rightPress(2);  // delete event 2
        EXPECT_EQ(Events(), (std::vector<int>{Press(kMouseRightCode), kMouseRightCode, kMouseMiddleCode, a}));
        Click("BUTTON_OK");
    }));
    // Empty means the menu was answered exactly three times, once per right press.
    EXPECT_TRUE(picks.empty());
    // The stored macro keeps the same four events, each with its press or release flag.
    const TButtonFunction stored = ReadLibrary().Macro(0).Function;
    ASSERT_EQ(stored.EventCount, 4);
    EXPECT_EQ(stored.Events[0], kMouseRightCode);
    EXPECT_TRUE(EventIsPress(stored, 0));
    EXPECT_EQ(stored.Events[2], kMouseMiddleCode);
    EXPECT_FALSE(EventIsPress(stored, 2));
}

TEST_F(MacroManagerTest, AFullEventListOffersOnlyDeleteAndRecordingStopsAtTheLimit) {
    const std::uint8_t a = KeyNameAndCode('A', false).Code;
    std::vector<std::pair<std::uint8_t, bool>> events;
    // 37 events that alternate between the press and the release of A, starting with a press.
    for (int i = 0; i < 37; ++i) events.push_back({a, i % 2 == 0});
    WriteLibrary({{u"Long", events}});
    bool offered = true;
    choose = [&](QMenu& menu) {
        // When the list is full, neither the record nor the insert item is visible, so the
        // callback closes the menu with no choice.
        offered = Named(menu, "StartRecordAfter")->isVisible() || Named(menu, "InsertMouseEvent")->isVisible();
        EXPECT_TRUE(Named(menu, "Delete")->isVisible());
        return offered ? Named(menu, "StartRecordAfter") : nullptr;
    };
    TButtonSlot slot;
    EXPECT_TRUE(RunManagerOn(u"Long", slot, [&] {
        QtEventList& list = dialog.EventList();
        list.SelectAndFocus(0);
        QTest::mousePress(list.viewport(), Qt::RightButton, {}, list.visualItemRect(list.topLevelItem(0)).center());
        // The next C press and release make 37 + 2 = 39, the limit, so the recording ends by
        // itself and removes the hook.
        ASSERT_TRUE(dialog.Recorder().Recording());  // after event 0, delays on: stops at 39
        Type(kC);
        EXPECT_FALSE(dialog.Recorder().Recording());
        EXPECT_FALSE(hook.Installed());
        EXPECT_EQ(list.Count(), 39);
        // Recording after event 0 puts C's press at row 1, ahead of the older events.
        EXPECT_EQ(list.topLevelItem(1)->text(0), QStringLiteral("C"));
        list.SelectAndFocus(0);
        QTest::mousePress(list.viewport(), Qt::RightButton, {}, list.visualItemRect(list.topLevelItem(0)).center());
        // This second opening, on the full list, offered only Delete.
        EXPECT_FALSE(offered);
        Click("BUTTON_OK");
    }));
    EXPECT_EQ(ReadLibrary().Macro(0).Function.EventCount, 39);
}

TEST_F(MacroManagerTest, ClosingTheMainWindowWhileRecordingEndsTheDialogRemovesTheHookAndStoresNothing) {
    WriteLibrary({{u"Keys", {{10, true}, {10, false}}}});
    const std::string file = FileBytes(LibraryFile());
    TButtonSlot slot;
    EXPECT_FALSE(RunManagerOn(u"Keys", slot, [&] {
        Click("BUTTON_Start_Record");
        ASSERT_TRUE(hook.Installed());
        Type(kA);
        // Closing the main window ends the dialog during the drive, so Run returns false, and the
        // hook is already gone when the window has closed.
        form.close();  // the main window closes (the user, an unplug): the dialog goes with it
        EXPECT_FALSE(dialog.Window().isVisible());
        EXPECT_FALSE(hook.Installed());
    }));
    EXPECT_FALSE(hook.Installed());
    EXPECT_FALSE(dialog.Recorder().Recording());
    // The event typed during the recording reached neither the library nor the file.
    EXPECT_EQ(FileBytes(LibraryFile()), file);
}

TEST_F(MacroManagerTest, OnceNamedTheKeyboardIsOnTheMacroListAndTheHiddenNameBoxTakesNoKey) {
    WriteLibrary({{u"Copy", {{10, true}, {10, false}}}});
    EXPECT_TRUE(RunManager([&] {
        Click("BUTTON_New");
        QTest::keyClicks(&dialog.NameEdit(), QStringLiteral("Paste"));
        PressEnter(dialog.NameEdit());
        ASSERT_FALSE(dialog.NameEdit().isVisible());
        // Confirming a name moves the keyboard focus to the macro list.
        EXPECT_EQ(QApplication::focusWidget(), &dialog.MacroList());
        // What the user types next goes where the keyboard is, not into the hidden box:
        // Enter would delete the new macro, Escape too (without asking), a name rename it.
        for (const TestKey& key : {kReturn, kEscape, kZ, kZ, kReturn}) Type(key);
        // Not even a key sent to the box itself.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) QTest::keyClick(&dialog.NameEdit(), key);
        // None of those keys deleted, renamed or closed anything: there are still two macros, the
        // new one selected under its name.
        EXPECT_EQ(dialog.MacroList().count(), 2);
        EXPECT_EQ(dialog.MacroList().currentItem()->text(), QStringLiteral("Paste"));
        EXPECT_TRUE(dialog.Window().isVisible());
        EXPECT_TRUE(messages.shown.empty());
        Click("BUTTON_OK");
    }));
    const MacroLibrary library = ReadLibrary();
    ASSERT_EQ(library.MacroCount(), 2);
    EXPECT_EQ(MacroNameOf(library.Macro(1)), u"Paste");
}

TEST_F(MacroManagerTest, EscapeNeverClosesTheManagerNorThrowsItsEditsAway) {
    // The event list's code for the Escape key, found the same way as for the other keys.
    const std::uint8_t esc = KeyNameAndCode(0x1B, false).Code;
    WriteLibrary({{u"Keys", {{10, true}, {10, false}}}});
    TButtonSlot slot;
    EXPECT_TRUE(RunManagerOn(u"Keys", slot, [&] {
        Click("BUTTON_New");
        QTest::keyClicks(&dialog.NameEdit(), QStringLiteral("Fresh"));
        PressEnter(dialog.NameEdit());
        Type(kEscape);  // on the macro list
        EXPECT_TRUE(dialog.Window().isVisible());
        // Escape is tried at each place the keyboard can be: the macro list, the repeat field and
        // a running recording.
        dialog.RepeatField().setFocus();
        Type(kEscape);  // on the repeat field
        EXPECT_TRUE(dialog.Window().isVisible());
        Click("BUTTON_Start_Record");
        Type(kEscape);  // recorded: a key like any other
        EXPECT_TRUE(dialog.Window().isVisible());
        Click("BUTTON_Start_Record");
        // The Escape pressed during the recording is the macro's only content: a press and a
        // release.
        EXPECT_EQ(Events(), (std::vector<int>{Press(esc), esc}));
        Click("BUTTON_OK");
    }));
    const MacroLibrary library = ReadLibrary();
    ASSERT_EQ(library.MacroCount(), 2);
    EXPECT_EQ(MacroNameOf(library.Macro(1)), u"Fresh");
    EXPECT_EQ(EventsOf(library.Macro(1)), (std::vector<int>{Press(esc), esc}));
}

TEST_F(MacroManagerTest, TheKeyThatFillsTheListIsRecordedAndGoesOnToTheFocusedControl) {
    // 38 events and delays on: the 39th ends the recording. Escape makes it, and then goes
    // on to the event list, which has the keyboard; the manager stays open.
    const std::uint8_t a = KeyNameAndCode('A', false).Code, esc = KeyNameAndCode(0x1B, false).Code;
    std::vector<std::pair<std::uint8_t, bool>> events;
    // 38 events, ending with the release of A, so a recording placed after row 37 appends to the
    // end.
    for (int i = 0; i < 38; ++i) events.push_back({a, i % 2 == 0});
    WriteLibrary({{u"Long", events}});
    choose = [](QMenu& menu) { return Named(menu, "StartRecordAfter"); };
    TButtonSlot slot;
    EXPECT_TRUE(RunManagerOn(u"Long", slot, [&] {
        QtEventList& list = dialog.EventList();
        RightPressEvent(37);
        ASSERT_TRUE(dialog.Recorder().Recording());
        list.setFocus();
        // The counter is owned by the list, so no delete is needed; it counts from here on.
        const auto* seen = new KeyPressCounter(&list);
        SendKey(QEvent::KeyPress, kEscape);
        // The Escape press is the 39th event and ends the recording, and the same event still
        // reaches the focused list.
        EXPECT_FALSE(dialog.Recorder().Recording());
        EXPECT_EQ(seen->keys, std::vector<int>{Qt::Key_Escape});
        EXPECT_TRUE(dialog.Window().isVisible());
        // Once the recording has ended, the hook is gone, so the release is not added.
        SendKey(QEvent::KeyRelease, kEscape);  // no longer recorded
        ASSERT_EQ(list.Count(), 39);
        EXPECT_EQ(Events().back(), Press(esc));
        Click("BUTTON_OK");
    }));
    const TButtonSlot stored = ReadLibrary().Macro(0);
    ASSERT_EQ(stored.Function.EventCount, 39);
    // The last stored event, at index 38, is the Escape press.
    EXPECT_EQ(stored.Function.Events[38], esc);
    EXPECT_TRUE(EventIsPress(stored.Function, 38));
}

TEST_F(MacroManagerTest, StartingAndStoppingARecordingWithoutAKeyKeepsTheMacrosEvents) {
    const std::uint8_t a = KeyNameAndCode('A', false).Code;
    WriteLibrary({{u"Keys", {{a, true}, {a, false}}}});
    TButtonSlot slot;
    EXPECT_TRUE(RunManagerOn(u"Keys", slot, [&] {
        ASSERT_EQ(Events(), (std::vector<int>{Press(a), a}));
        Click("BUTTON_Start_Record");
        // The list is cleared at the start, before any key is recorded.
        EXPECT_TRUE(Events().empty());  // a recording from the record control starts afresh
        Click("BUTTON_Start_Record");
        EXPECT_FALSE(dialog.Recorder().Recording());
        // The emptied list was not stored; the macro is shown again from the library.
        EXPECT_EQ(Events(), (std::vector<int>{Press(a), a}));
        // The library copy was never touched by the empty recording.
        EXPECT_EQ(EventsOf(dialog.Library().Macro(0)), (std::vector<int>{Press(a), a}));
        Click("BUTTON_OK");
    }));
    EXPECT_EQ(EventsOf(ReadLibrary().Macro(0)), (std::vector<int>{Press(a), a}));
    // OK gives the button the library's events too, not the cleared list.
    EXPECT_EQ(EventsOf(slot), (std::vector<int>{Press(a), a}));
}

TEST_F(MacroManagerTest, AClickOnTheMacroListShowsThatMacroFromTheLibraryEvenWhenItIsSelected) {
    const std::uint8_t a = KeyNameAndCode('A', false).Code, c = KeyNameAndCode('C', false).Code;
    WriteLibrary({{u"Keys", {{a, true}, {a, false}}}, {u"Other", {{c, true}, {c, false}}}});
    const std::vector<int> keys{Press(a), a}, other{Press(c), c};
    // Every opening of the event menu deletes the event under the press, an edit that is shown but
    // not stored.
    choose = [](QMenu& menu) { return Named(menu, "Delete"); };
    EXPECT_TRUE(RunManager([&] {
        ASSERT_TRUE(Events().empty());  // nothing selected at first
        ClickMacro(0);
        EXPECT_EQ(Events(), keys);
        RightPressEvent(0);  // an edit that is not stored
        // Deleting row 0 of {Press(a), a} leaves only the release of a.
        ASSERT_EQ(Events(), std::vector<int>{a});
        // A click on the macro that is already selected still reloads it from the library,
        // discarding the edit.
        ClickMacro(0);  // the selected macro: shown again, the edit is gone
        EXPECT_EQ(Events(), keys);
        RightPressEvent(0);
        ClickMacro(1);
        EXPECT_EQ(Events(), other);
        ClickMacro(0);
        EXPECT_EQ(Events(), keys);
        // Here row 1 is deleted instead of row 0; the click on the macro again restores both
        // events.
        RightPressEvent(1);
        ClickMacro(0);
        EXPECT_EQ(Events(), keys);
        // Through all these clicks, the selection ended on the first macro.
        EXPECT_EQ(dialog.Library().Selection(), 0);
        Click("BUTTON_OK");  // stores what is shown
    }));
    const MacroLibrary library = ReadLibrary();
    EXPECT_EQ(EventsOf(library.Macro(0)), keys);
    // Neither macro was changed by the edits that were discarded.
    EXPECT_EQ(EventsOf(library.Macro(1)), other);
}

TEST_F(MacroManagerTest, TheRepeatFieldIsStoredIntoTheMacroAtOk) {
    // On purpose: the field is shown from RepeatCount (1 for 0), held to 1-255, and kept.
    WriteLibrary({{u"Keys", {{10, true}, {10, false}}}});
    TButtonSlot slot;
    EXPECT_TRUE(RunManagerOn(u"Keys", slot, [&] {
        // The macro as written has a repeat count the field shows as 1.
        EXPECT_EQ(dialog.RepeatField().text(), QStringLiteral("1"));
        dialog.RepeatField().clear();
        TypeText(dialog.RepeatField(), QStringLiteral("300"));
        // A typed 300 is held to 255 while it is being typed.
        EXPECT_EQ(dialog.RepeatField().text(), QStringLiteral("255"));
        dialog.RepeatField().clear();
        TypeText(dialog.RepeatField(), QStringLiteral("7"));
        Click("BUTTON_OK");
    }));
    // OK writes the field's value into both the library's macro and the button's slot.
    EXPECT_EQ(ReadLibrary().Macro(0).RepeatCount, 7);
    EXPECT_EQ(slot.RepeatCount, 7);
}

TEST_F(MacroManagerTest, TheEventMenuIsMeasuredAndColouredAsTheSkinsMenus) {
    WriteLibrary({{u"Keys", {{10, true}, {10, false}}}});
    // The item size is shared state that each menu under a control overwrites; it is saved here
    // and put back at the end, so other tests are not affected.
    const MenuItemSize stored = MenuItemStyle::ItemSize();
    struct Case {
        const char* name;
        // Two cases: a size left behind by a 150-pixel control, and none at all (width 0).
        MenuItemSize before;  // stored by the last menu opened under a control
    };
    for (const Case& c : {Case{"after a menu under a 150-pixel control", MenuItemSizeFor(TRect{0, 0, 150, 20})},
                          Case{"before any", MenuItemSize{}}}) {
        SCOPED_TRACE(c.name);
        MenuItemStyle::SetItemSize(c.before);
        int opened = 0;
        TButtonSlot slot;
        EXPECT_FALSE(RunManagerOn(u"Keys", slot, [&] {
            const TSkinButton& control = *Skin().FindControl("BUTTON_List_key_sequence");
            // With no size left behind, the width comes from the event list control's own
            // rectangle; otherwise the width left behind is kept.
            const int width = c.before.width > 0 ? c.before.width : MenuItemSizeFor(control.Area.Rect).width;
            const MenuColors colors = MenuColorsFor(Skin(), control);
            choose = [&](QMenu& menu) {
                ++opened;
                // A plain menu is light: else the colour check below could not fail.
                EXPECT_NE(QMenu().palette().color(QPalette::Window), ColorOf(colors.Background));
                std::vector<QMenu*> menus{&menu};
                for (QMenu* sub : menu.findChildren<QMenu*>()) menus.push_back(sub);
                // The top menu plus all its sub-menus, each checked below.
                EXPECT_EQ(menus.size(), 7u);  // the mouse events and their five buttons
                for (QMenu* m : menus) {
                    SCOPED_TRACE(m->menuAction()->objectName().toStdString());
                    // Every menu, top or sub-menu, is drawn by MenuItemStyle with the skin's
                    // background and highlight colours.
                    EXPECT_NE(dynamic_cast<const MenuItemStyle*>(m->style()), nullptr);
                    EXPECT_EQ(m->palette().color(QPalette::Window), ColorOf(colors.Background));
                    EXPECT_EQ(m->palette().color(QPalette::Highlight), ColorOf(colors.Highlight));
                    for (QAction* action : m->actions()) {
                        if (!action->isVisible()) continue;
                        // Only visible items are measured: each is the chosen width wide and 19
                        // pixels high.
                        EXPECT_EQ(m->actionGeometry(action).size(), QSize(width, 19)) << action->objectName().toStdString();
                    }
                }
                // Returning no action closes the menu without a choice; the dialog then ends with
                // Cancel, so Run returns false.
                return nullptr;
            };
            RightPressEvent(0);
            Click("BUTTON_CANCEL");
        }));
        // The menu opened exactly once in each case.
        EXPECT_EQ(opened, 1);
    }
    MenuItemStyle::SetItemSize(stored);
}

TEST_F(MacroManagerTest, ADamagedLibraryOpensEmptyAndWorks) {
    { std::ofstream(LibraryFile(), std::ios::binary) << std::string(100, 'x'); }
    EXPECT_TRUE(RunManager([&] {
        EXPECT_EQ(dialog.MacroList().count(), 0);
        Click("BUTTON_New");
        QTest::keyClicks(&dialog.NameEdit(), QStringLiteral("Fresh"));
        PressEnter(dialog.NameEdit());
        // OK stores the new macro even though it has no events, and the damaged file is replaced.
        Click("BUTTON_OK");  // an empty macro, stored
    }));
    const MacroLibrary library = ReadLibrary();
    ASSERT_EQ(library.MacroCount(), 1);
    EXPECT_EQ(MacroNameOf(library.Macro(0)), u"Fresh");
}

TEST_F(MacroManagerTest, ALibraryThatCannotBeWrittenIsReportedTheDialogStaysAndTheFileIsUntouched) {
    // A folder where the file should be: nothing can replace it, not even as root.
    fs::create_directory(LibraryFile());
    std::vector<std::string> reported;
    // The reporter collects each failure message, so the test can count them and check their text.
    SetFailureReporter([&](const std::string& message) { reported.push_back(message); });
    EXPECT_FALSE(RunManager([&] {
        Click("BUTTON_New");
        QTest::keyClicks(&dialog.NameEdit(), QStringLiteral("Kept"));
        PressEnter(dialog.NameEdit());
        Click("BUTTON_OK");
        // When the write fails, OK reports it and leaves the dialog open, still holding the new
        // macro.
        EXPECT_TRUE(dialog.IsOpen());  // the edits are not lost
        ASSERT_EQ(reported.size(), 1u);
        // The report names the file it could not write.
        EXPECT_NE(reported[0].find("macro.ted"), std::string::npos) << reported[0];
        EXPECT_EQ(dialog.Library().MacroCount(), 1);
        Click("BUTTON_CANCEL");
    }));
    EXPECT_TRUE(fs::is_directory(LibraryFile()));
    // The failed write left the directory in place and empty.
    EXPECT_TRUE(fs::is_empty(LibraryFile()));
}

}  // namespace
}  // namespace quelvard
