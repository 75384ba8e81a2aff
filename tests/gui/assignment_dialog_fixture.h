// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The assignment dialog over the default skin set for the GUI tests: a dialog whose modal
// run is driven from inside, clicks on its skin, keys through the keyboard hook as X11
// delivers them, menu choices answered at once, scripted message boxes and the macro
// library file in a fresh folder.

#include <QKeyEvent>
#include <QTimer>

#include <cstring>
#include <deque>
#include <fstream>

#include "core/utf_text.h"
#include "macros/key_table.h"
#include "macros/macro_event_item.h"
#include "macros/slot_encoding.h"
#include "platform/qt/guarded_call.h"
#include "platform/qt/qt_keyboard_hook.h"
#include "profiles/button_catalogue.h"
#include "shell_fixture.h"
#include "ui/main_window/assignment_dialog_modes.h"
#include "ui/main_window/key_sequence_text.h"
#include "ui/shell/qt_assignment_dialog.h"

namespace quelvard {

namespace fs = std::filesystem;  // NOLINT: test-only alias

struct ShownMessage {
    std::string Skin;
    std::u16string Message;
};
struct ScriptedMessages : MessageBoxes {
    MessageBoxAnswer ShowMessageBox(std::string_view skinFile, std::u16string_view message,
                                    std::u16string_view, std::u16string_view) override {
        shown.push_back({std::string(skinFile), std::u16string(message)});
        if (answers.empty()) return MessageBoxAnswer::Cancel;
        const MessageBoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<ShownMessage> shown;
    std::deque<MessageBoxAnswer> answers;
};

// X11 keysyms and keycodes of the keys the tests type.
struct TestKey {
    Qt::Key Key;
    quint32 Keysym, ScanCode;
    const char* Text;
};
constexpr TestKey kA{Qt::Key_A, 0x61, 38, "a"};
constexpr TestKey kC{Qt::Key_C, 0x63, 54, "c"};
constexpr TestKey kF5{Qt::Key_F5, 0xffc2, 71, ""};
constexpr TestKey kF13{Qt::Key_F13, 0xffca, 191, ""};
constexpr TestKey kEscape{Qt::Key_Escape, 0xff1b, 9, "\x1b"};
constexpr TestKey kReturn{Qt::Key_Return, 0xff0d, 36, "\r"};
constexpr TestKey kZ{Qt::Key_Z, 0x7a, 52, "z"};
constexpr TestKey kTab{Qt::Key_Tab, 0xff09, 23, "\t"};
constexpr TestKey kControlLeft{Qt::Key_Control, 0xffe3, 37, ""};

inline TButtonSlot SlotWith(MenuItem item) {
    TButtonSlot slot;
    std::memset(&slot, 0, sizeof slot);
    AssignCatalogueFunction(slot, item);
    return slot;
}

inline bool SameBytes(const TButtonSlot& a, const TButtonSlot& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AssignmentDialogTest : public ShellTest {
protected:
    AssignmentDialogTest() {
        fs::create_directories(paths.ConfigDir());
        form.show();
    }
    ~AssignmentDialogTest() override { SetFailureReporter({}); }

    // Runs the dialog of mode on slot; drive runs once the window is up and active. A
    // dialog that drive leaves open is a failure, and is cancelled.
    bool Run(int mode, TButtonSlot& slot, const std::function<void()>& drive) {
        bool driven = false;
        QTimer::singleShot(0, [&] {
            QWidget& window = dialog.Window();
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            driven = true;
            drive();
            if (dialog.Window().isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog.CloseDialog(kDialogCancelled);
            }
        });
        const bool confirmed = dialog.EditSlot(kAssignmentDialogModes[mode].SkinFile, mode, slot);
        EXPECT_TRUE(driven);
        return confirmed;
    }

    TSkin& Skin() { return *dialog.DialogSkin(); }
    void Click(std::string_view control) {
        const TSkinButton* c = Skin().FindControl(control);
        ASSERT_NE(c, nullptr) << control;
        // The pointer comes from outside the control, as a real one does: a check box shown
        // checked is pressed only after the pointer was off it.
        QMouseEvent away(QEvent::MouseMove, QPointF(1, 1), dialog.View().mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog.View(), &away);
        ClickView(&dialog.View(), Centre(c->Area.Rect));
    }
    bool Checked(std::string_view control) { return Skin().GetControlChecked(control); }
    bool Enabled(std::string_view control) { return Skin().FindControl(control)->Enabled; }

    // A key as the user types it: to the window, which hands it to its focused control.
    void SendKey(QEvent::Type type, const TestKey& key) {
        QKeyEvent event(type, key.Key, Qt::NoModifier, key.ScanCode, key.Keysym, 0, QString::fromLatin1(key.Text));
        QCoreApplication::sendEvent(dialog.Window().windowHandle(), &event);
    }
    void Type(const TestKey& key) {
        SendKey(QEvent::KeyPress, key);
        SendKey(QEvent::KeyRelease, key);
    }
    void TypeText(QLineEdit& field, const QString& text) {
        field.setFocus();
        QTest::keyClicks(&field, text);
    }

    // The next choice of a menu: the action of that object name (or index in the choice
    // menu), or none.
    std::function<QAction*(QMenu&)> choose = [](QMenu&) { return nullptr; };
    static QAction* Nth(QMenu& menu, int index) { return menu.actions().value(index); }
    static QAction* Named(QMenu& menu, const char* name) { return menu.findChild<QAction*>(QString::fromLatin1(name)); }

    void WriteLibrary(const std::vector<std::pair<std::u16string, std::vector<std::pair<std::uint8_t, bool>>>>& macros) {
        MacroLibrary library(paths.ConfigDir());
        static_cast<void>(library.LoadMacroLibrary(true));
        for (const auto& [name, events] : macros) {
            const int index = library.AddMacro();
            ASSERT_GE(index, 0);
            for (const auto& [code, press] : events) AddEvent(library.WorkingSlot.Function, code, press);
            SetMacroName(library.WorkingSlot, name);
            ASSERT_TRUE(library.StoreMacro(index));
        }
        ASSERT_TRUE(library.SaveMacroLibrary().Ok());
    }
    MacroLibrary ReadLibrary() {
        MacroLibrary library(paths.ConfigDir());
        EXPECT_TRUE(library.LoadImage(FileBytes(library.FileName()), true));
        return library;
    }

    ScriptedMessages messages;
    QtKeyboardHook hook;
    QtAssignmentDialog dialog{&form,
                              kSkins,
                              paths.ConfigDir(),
                              texts,
                              &painter,
                              messages,
                              hook,
                              {[this](QMenu& menu, QWidget*, TSkin&, const TSkinButton&) { return choose(menu); },
                               [this](QMenu& menu, QPoint) { return choose(menu); }},
                              [this] { return form.WindowRect(); }};
};

}  // namespace quelvard
