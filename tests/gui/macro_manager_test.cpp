// SPDX-License-Identifier: GPL-3.0-or-later
// The macro manager (mode 3 of the assignment dialog) on the offscreen platform: new macros
// and their names, recording through the keyboard hook, the event menu, deleting, and what
// OK and Cancel leave in config/macro.ted, including a file that cannot be written.

#include "assignment_dialog_fixture.h"

namespace quelvard {
namespace {

class MacroManagerTest : public AssignmentDialogTest {
protected:
    // The dialog as the Button page's "Macro Edit" opens it: a scratch slot.
    bool RunManager(const std::function<void()>& drive) {
        TButtonSlot scratch = SlotWith(MenuItem::MacroManagement);
        return Run(3, scratch, drive);
    }
    void PressEnter(QLineEdit& field) { QTest::keyClick(&field, Qt::Key_Return); }
    std::vector<int> Events() { return dialog.EventList().Data(); }
    fs::path LibraryFile() { return paths.ConfigDir() / "macro.ted"; }
};

constexpr int Press(std::uint8_t code) { return code + kEventPressData; }

TEST_F(MacroManagerTest, ANewMacroIsNamedRecordedAndWrittenByOk) {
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
        EXPECT_EQ(dialog.NameEdit().text(), QStringLiteral("Copy with a ver"));  // 15 characters
        PressEnter(dialog.NameEdit());
        EXPECT_FALSE(dialog.NameEdit().isVisible());
        EXPECT_EQ(dialog.MacroList().currentItem()->text(), QStringLiteral("Copy with a ver"));

        Click("BUTTON_Start_Record");
        EXPECT_TRUE(dialog.Recorder().Recording());
        EXPECT_TRUE(Checked("BUTTON_Start_Record"));
        EXPECT_EQ(Skin().FindControl("BUTTON_Start_Record")->Caption, u"Stop Recording");
        EXPECT_EQ(Skin().FindControl("BUTTON_Start_Record")->TextColor, 0x0000B4u);
        EXPECT_FALSE(dialog.MacroList().isEnabled());
        EXPECT_TRUE(dialog.EventList().isEnabled());  // it shows the recording
        EXPECT_FALSE(Enabled("BUTTON_OK"));
        EXPECT_TRUE(hook.Installed());
        SendKey(QEvent::KeyPress, kControlLeft);
        SendKey(QEvent::KeyPress, kControlLeft);  // held: auto-repeat is no new event
        Type(kC);
        Type(kF13);  // no key code: swallowed, not recorded
        SendKey(QEvent::KeyRelease, kControlLeft);
        EXPECT_EQ(Events(), (std::vector<int>{Press(ctrl), Press(c), c, ctrl}));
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
    EXPECT_EQ(library.Macro(0).Function.PressMask[0], 3);
    EXPECT_TRUE(SameBytes(slot, library.Macro(0)));  // the button takes the confirmed macro
}

TEST_F(MacroManagerTest, NameEntryDiscardsAnEmptyOrTakenNameAndEscape) {
    WriteLibrary({{u"Copy", {{10, true}, {10, false}}}});
    EXPECT_FALSE(RunManager([&] {
        for (const auto& [typed, key] : {std::pair{QString(), Qt::Key_Return}, std::pair{QStringLiteral("x"), Qt::Key_Escape},
                                         std::pair{QStringLiteral("Copy"), Qt::Key_Return}}) {
            Click("BUTTON_New");
            EXPECT_EQ(dialog.MacroList().count(), 2);
            QTest::keyClicks(&dialog.NameEdit(), typed);
            QTest::keyClick(&dialog.NameEdit(), key);
            EXPECT_EQ(dialog.MacroList().count(), 1) << typed.toStdString();
            EXPECT_EQ(dialog.Library().Selection(), 0);
            EXPECT_TRUE(Enabled("BUTTON_OK"));
        }
        Click("BUTTON_CANCEL");
    }));
}

TEST_F(MacroManagerTest, DeleteThenCancelKeepsTheFileAndDeletingTheOnlyMacroThenOkRemovesIt) {
    WriteLibrary({{u"Copy", {{10, true}, {10, false}}}});
    const std::string file = FileBytes(LibraryFile());
    messages.answers = {kMessageBoxOk};
    EXPECT_FALSE(RunManager([&] {
        Click("BUTTON_Delete");
        EXPECT_EQ(dialog.MacroList().count(), 0);
        Click("BUTTON_CANCEL");
    }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Skin, "skin_message.ini");
    EXPECT_EQ(messages.shown[0].Message, u"Sure to delete the selected macro?");
    EXPECT_EQ(FileBytes(LibraryFile()), file);

    messages.answers = {kMessageBoxCancel, kMessageBoxOk};
    EXPECT_FALSE(RunManager([&] {
        Click("BUTTON_Delete");  // answered Cancel: kept
        EXPECT_EQ(dialog.MacroList().count(), 1);
        Click("BUTTON_Delete");
        Click("BUTTON_OK");  // no macro selected: the file is written, the dialog cancels
    }));
    EXPECT_EQ(ReadLibrary().MacroCount(), 0);
}

TEST_F(MacroManagerTest, RecordingWithoutASelectedMacroShowsTheHintAndDoesNotStart) {
    EXPECT_FALSE(RunManager([&] {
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
    std::vector<const char*> picks = {"RightClick", "MiddleUp", "Delete"};
    choose = [&](QMenu& menu) {
        EXPECT_TRUE(Named(menu, "StartRecordBefore")->isVisible());
        EXPECT_FALSE(Named(menu, "InsertDelay")->isVisible());
        QAction* pick = Named(menu, picks.front());
        picks.erase(picks.begin());
        return pick;
    };
    EXPECT_TRUE(RunManager([&] {
        QtEventList& list = dialog.EventList();
        const auto rightPress = [&](int row) {
            list.SelectAndFocus(row);
            const QPoint at = list.visualItemRect(list.topLevelItem(row)).center();
            QTest::mousePress(list.viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, at);
        };
        rightPress(0);  // Right Click before event 0
        EXPECT_EQ(Events(), (std::vector<int>{Press(kMouseRightCode), kMouseRightCode, Press(a), a}));
        EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("Right"));
        rightPress(3);  // Middle Up before event 3
        EXPECT_EQ(Events(), (std::vector<int>{Press(kMouseRightCode), kMouseRightCode, Press(a), kMouseMiddleCode, a}));
        rightPress(2);  // delete event 2
        EXPECT_EQ(Events(), (std::vector<int>{Press(kMouseRightCode), kMouseRightCode, kMouseMiddleCode, a}));
        Click("BUTTON_OK");
    }));
    EXPECT_TRUE(picks.empty());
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
    for (int i = 0; i < 37; ++i) events.push_back({a, i % 2 == 0});
    WriteLibrary({{u"Long", events}});
    bool offered = true;
    choose = [&](QMenu& menu) {
        offered = Named(menu, "StartRecordAfter")->isVisible() || Named(menu, "InsertMouseEvent")->isVisible();
        EXPECT_TRUE(Named(menu, "Delete")->isVisible());
        return offered ? Named(menu, "StartRecordAfter") : nullptr;
    };
    EXPECT_TRUE(RunManager([&] {
        QtEventList& list = dialog.EventList();
        list.SelectAndFocus(0);
        QTest::mousePress(list.viewport(), Qt::RightButton, {}, list.visualItemRect(list.topLevelItem(0)).center());
        ASSERT_TRUE(dialog.Recorder().Recording());  // after event 0, delays on: stops at 39
        Type(kC);
        EXPECT_FALSE(dialog.Recorder().Recording());
        EXPECT_FALSE(hook.Installed());
        EXPECT_EQ(list.Count(), 39);
        EXPECT_EQ(list.topLevelItem(1)->text(0), QStringLiteral("C"));
        list.SelectAndFocus(0);
        QTest::mousePress(list.viewport(), Qt::RightButton, {}, list.visualItemRect(list.topLevelItem(0)).center());
        EXPECT_FALSE(offered);
        Click("BUTTON_OK");
    }));
    EXPECT_EQ(ReadLibrary().Macro(0).Function.EventCount, 39);
}

TEST_F(MacroManagerTest, ClosingWhileRecordingRemovesTheHookAndStoresNothing) {
    WriteLibrary({{u"Keys", {{10, true}, {10, false}}}});
    const std::string file = FileBytes(LibraryFile());
    EXPECT_FALSE(RunManager([&] {
        Click("BUTTON_Start_Record");
        ASSERT_TRUE(hook.Installed());
        Type(kA);
        form.close();  // the main window hides (an unplug): the dialog goes with it
        dialog.CloseDialog(kDialogCancelled);
    }));
    EXPECT_FALSE(hook.Installed());
    EXPECT_EQ(FileBytes(LibraryFile()), file);
}

TEST_F(MacroManagerTest, ADamagedLibraryOpensEmptyAndWorks) {
    { std::ofstream(LibraryFile(), std::ios::binary) << std::string(100, 'x'); }
    EXPECT_TRUE(RunManager([&] {
        EXPECT_EQ(dialog.MacroList().count(), 0);
        Click("BUTTON_New");
        QTest::keyClicks(&dialog.NameEdit(), QStringLiteral("Fresh"));
        PressEnter(dialog.NameEdit());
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
    SetFailureReporter([&](const std::string& message) { reported.push_back(message); });
    EXPECT_FALSE(RunManager([&] {
        Click("BUTTON_New");
        QTest::keyClicks(&dialog.NameEdit(), QStringLiteral("Kept"));
        PressEnter(dialog.NameEdit());
        Click("BUTTON_OK");
        EXPECT_TRUE(dialog.IsOpen());  // the edits are not lost
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_NE(reported[0].find("macro.ted"), std::string::npos) << reported[0];
        EXPECT_EQ(dialog.Library().MacroCount(), 1);
        Click("BUTTON_CANCEL");
    }));
    EXPECT_TRUE(fs::is_directory(LibraryFile()));
    EXPECT_TRUE(fs::is_empty(LibraryFile()));
}

}  // namespace
}  // namespace quelvard
