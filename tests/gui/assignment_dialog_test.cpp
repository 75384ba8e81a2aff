// SPDX-License-Identifier: GPL-3.0-or-later
// The assignment dialog on the offscreen platform over the default skin set: each mode from
// opening to OK and to Cancel, with clicks on its skin, keys through the keyboard hook and
// menu choices answered at once; the slot bytes that come back and the macro library file.

#include "assignment_dialog_fixture.h"

namespace quelvard {
namespace {

// Files of the default skin set copied into folder.
void CopySkinFiles(const fs::path& folder, std::initializer_list<const char*> prefixes) {
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(kSkins)) {
        const std::string name = entry.path().filename().string();
        for (const char* prefix : prefixes)
            if (name.rfind(prefix, 0) == 0) fs::copy_file(entry.path(), folder / name);
    }
}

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
        EXPECT_FALSE(dialog.KeyField().hasFocus());  // one key, then the keyboard goes on
        QTest::mouseClick(&dialog.KeyField(), Qt::LeftButton);  // armed again
        SendKey(QEvent::KeyRelease, kA);  // a release alone changes nothing
        Type(kF13);                       // no key code: swallowed, nothing changes
        EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("TAB"));
        Type(kEscape);  // a key, not the dialog's cancel
        EXPECT_TRUE(dialog.Window().isVisible());
        EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("Esc"));
        Click("BUTTON_OK");
    });
    TButtonSlot expected = SlotWith(MenuItem::HotKey);
    EncodeComboKey(expected, ComboInput{true, false, false, false, false, KeyNameAndCode(0x1B, false).Code});
    EXPECT_TRUE(SameBytes(slot, expected));
}

TEST_F(AssignmentDialogTest, AKeyboardAloneAssignsTabOrEscapeAndReachesOk) {
    // The Keyboard keys dialog without the mouse: the field captures one key and hands the
    // keyboard to OK; Shift+Tab back onto the field does not arm it, Enter does.
    const auto focusedName = [this] {
        const TSkinButton* c = Skin().FocusedControl();
        return dialog.View().hasFocus() && c != nullptr ? c->Name : std::string("(not on the skin)");
    };
    const auto keyOnFocus = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, mods);
    };
    struct Case {
        const char* name;
        bool again;  // back onto the field, Enter to arm it, and Escape as the key
        const char16_t* stored;  // the key as the Button page names it
    };
    const Case cases[] = {
        {"tab", false, u"TAB"},
        {"back to the field for escape", true, u"Esc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TButtonSlot slot = SlotWith(MenuItem::KeyboardRepeat);
        EXPECT_TRUE(Run(2, slot, [&] {
            EXPECT_TRUE(dialog.KeyField().hasFocus());
            Type(kTab);
            EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("TAB"));
            EXPECT_EQ(focusedName(), "BUTTON_OK");
            EXPECT_TRUE(Skin().FocusMarkShown());
            if (c.again) {
                for (int i = 0; i < 10 && !dialog.KeyField().hasFocus(); ++i) keyOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
                ASSERT_TRUE(dialog.KeyField().hasFocus());
                Type(kZ);  // not armed: no key is taken
                EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("TAB"));
                Type(kReturn);  // arms it, and is no key itself
                EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("TAB"));
                EXPECT_TRUE(dialog.KeyField().hasFocus());
                Type(kEscape);
                EXPECT_TRUE(dialog.Window().isVisible());
                EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("Esc"));
                EXPECT_EQ(focusedName(), "BUTTON_OK");
            }
            Type(kReturn);  // on OK
        }));
        EXPECT_EQ(KeySequenceText(slot, 2, texts), c.stored);
    }
    // The field tells a screen reader how it takes its key.
    EXPECT_TRUE(dialog.KeyField().accessibleDescription().contains(QStringLiteral("Enter")));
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

TEST_F(AssignmentDialogTest, EscapeCancelsOnlyWhereNoKeyIsTaken) {
    struct Case {
        const char* name;
        int mode;
        MenuItem item;
        std::function<void()> before;  // where the keyboard is when Escape comes
        bool cancels;
    };
    const Case cases[] = {
        {"mouse click", 1, MenuItem::MouseBtnRepeat, [this] { dialog.RepeatField().setFocus(); }, true},
        {"keyboard key, on the repeat field", 2, MenuItem::KeyboardRepeat, [this] { dialog.RepeatField().setFocus(); },
         true},
        {"macro selection", 4, MenuItem::MacroSelect, [] {}, true},
        // The key field takes Escape as its key through the hook; without the hook (the
        // application not active, a hook refused) it reaches the window: still no cancel.
        {"combo key, capturing", 0, MenuItem::HotKey, [] {}, false},
        {"combo key, capturing without the hook", 0, MenuItem::HotKey, [this] { hook.Remove(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TButtonSlot slot = SlotWith(c.item);
        const TButtonSlot before = slot;
        EXPECT_FALSE(Run(c.mode, slot, [&] {
            c.before();
            Type(kEscape);
            EXPECT_EQ(dialog.Window().isVisible(), !c.cancels);
            if (dialog.Window().isVisible()) Click("BUTTON_CANCEL");
        }));
        EXPECT_FALSE(hook.Installed());
        EXPECT_TRUE(SameBytes(slot, before));
    }
}

TEST_F(AssignmentDialogTest, TheSpeedFieldShowsZeroAndIsHeldToItsRangeOnlyWhenEdited) {
    // On purpose: the slot's 0 is shown as it is; what the user types is held to 2-255.
    for (const auto& [mode, item] : {std::pair{1, MenuItem::MouseBtnRepeat}, std::pair{2, MenuItem::KeyboardRepeat}}) {
        SCOPED_TRACE(mode);
        TButtonSlot slot = SlotWith(item);
        EXPECT_FALSE(Run(mode, slot, [&] {
            QLineEdit& speed = dialog.SpeedField();
            EXPECT_EQ(speed.text(), QStringLiteral("0"));
            for (const auto& [typed, held] : {std::pair{"1", "2"}, std::pair{"999", "255"}, std::pair{"25", "25"}}) {
                speed.clear();
                TypeText(speed, QString::fromLatin1(typed));
                EXPECT_EQ(speed.text(), QString::fromLatin1(held)) << typed;
            }
            Click("BUTTON_CANCEL");
        }));
    }
}

TEST_F(AssignmentDialogTest, OnlyTheControlUnderTheKeyFieldTakesTheFieldsColours) {
    // The mouse-click dialog's "btn" is a skin control with its own caption colour; in the
    // keyboard-key dialog the key field lies on "btn" and wears white on black.
    const TSkin own(kSkins, "skin_fire_button.ini", 0, 0, nullptr, nullptr, nullptr);
    const TColor ownText = own.FindControl("btn")->TextColor;
    ASSERT_NE(ownText, 0xFFFFFFu);  // else the check below could not fail
    TButtonSlot click = SlotWith(MenuItem::MouseBtnRepeat);
    Run(1, click, [&] {
        EXPECT_EQ(Skin().FindControl("btn")->TextColor, ownText);
        Click("BUTTON_CANCEL");
    });
    TButtonSlot key = SlotWith(MenuItem::KeyboardRepeat);
    Run(2, key, [&] {
        EXPECT_EQ(Skin().FindControl("btn")->TextColor, 0xFFFFFFu);
        EXPECT_EQ(Skin().FindControl("btn")->BackColor, 0u);
        EXPECT_EQ(dialog.KeyField().palette().color(QPalette::Text), QColor(Qt::white));
        Click("BUTTON_CANCEL");
    });
}

TEST_F(AssignmentDialogTest, ADialogPictureThatDoesNotDecodeIsReportedAndOpensNothing) {
    // On purpose no quiet "not confirmed": the application's guard around the posted task
    // that opens the dialog shows the error in its error box.
    const fs::path skins = dir.path() / "damaged skins";
    CopySkinFiles(skins, {"skin_fire_button.ini", "fire_button_", "scroll_arrow_down"});
    { std::ofstream(skins / "fire_button_over.bmp", std::ios::binary | std::ios::trunc) << "BM not a picture"; }
    std::vector<std::string> reported;
    SetFailureReporter([&](const std::string& message) { reported.push_back(message); });
    QtKeyboardHook ownHook;
    QtAssignmentDialog damaged{&form, skins.string() + "/", paths.ConfigDir(), texts, &painter, messages, ownHook, {},
                               [this] { return form.WindowRect(); }};
    TButtonSlot slot = SlotWith(MenuItem::MouseBtnRepeat);
    const TButtonSlot before = slot;
    bool confirmed = true;
    GuardedCall([&] { confirmed = damaged.EditSlot("skin_fire_button.ini", 1, slot); });
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("fire_button_over.bmp"), std::string::npos) << reported[0];
    EXPECT_TRUE(confirmed);  // the call did not return: it threw
    EXPECT_FALSE(damaged.IsOpen());
    EXPECT_FALSE(damaged.Window().isVisible());
    EXPECT_FALSE(ownHook.Installed());
    EXPECT_TRUE(SameBytes(slot, before));

    // The skin set repaired, the same dialog opens.
    fs::copy_file(fs::path(kSkins) / "fire_button_over.bmp", skins / "fire_button_over.bmp",
                  fs::copy_options::overwrite_existing);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        opened = damaged.IsOpen() && damaged.Window().isVisible();
        damaged.CloseDialog(kDialogCancelled);
    });
    EXPECT_FALSE(damaged.EditSlot("skin_fire_button.ini", 1, slot));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(reported.size() == 1u);
}

}  // namespace
}  // namespace quelvard
