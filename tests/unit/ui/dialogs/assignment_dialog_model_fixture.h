// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The assignment dialog's logic without a display: a skin with every control of the five
// modes, a view that records what the logic asks of the window, an event list, a keyboard
// hook that the test types into, scripted message boxes and the macro library in a fresh
// folder. Open runs the opening as the window does.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utf_text.h"
#include "macros/key_table.h"
#include "macros/macro_event_item.h"
#include "macros/slot_encoding.h"
#include "profiles/button_catalogue.h"
#include "support/skin_fixture.h"
#include "support/temp_dir.h"
#include "ui/dialogs/assignment_dialog_model.h"
#include "unit/skin/skin_fixture.h"

namespace quelvard::testing {

// What the view holds for one field. A field the model never touched reads as this default.
struct FieldState {
    bool placed = false;
    TRect area{};
    TColor back = 1, text = 1;  // not white on black until placed
    std::u16string value;
    // A field starts enabled and editable until the model says otherwise.
    bool enabled = true;
    bool readOnly = false;
};

// Keeps each request the model makes of the window in plain members the tests read. Menus and the
// macro list answer with values the test sets beforehand.
class FakeDialogView : public AssignmentDialogView {
public:
    void PlaceField(DialogField field, const TRect& area, TColor back, TColor text) override {
        // Fields are added to the map only by these setters. Reads go through State, so looking at
        // a field never adds one.
        FieldState& f = fields[field];
        f.placed = true;
        f.area = area;
        f.back = back;
        f.text = text;
    }
    void HideField(DialogField field) override { fields[field].placed = false; }
    bool FieldPlaced(DialogField field) const override { return State(field).placed; }
    void SetFieldText(DialogField field, std::u16string_view text) override { fields[field].value = text; }
    std::u16string FieldText(DialogField field) const override { return State(field).value; }
    void SetFieldEnabled(DialogField field, bool enabled) override { fields[field].enabled = enabled; }
    void SetFieldReadOnly(DialogField field, bool readOnly) override { fields[field].readOnly = readOnly; }
    void FocusField(DialogField field) override { focus = field; }
    // The key field counts as focused only while it is also placed, so hiding it takes away the
    // focus it had.
    bool KeyFieldFocused() const override { return focus == DialogField::Key && State(DialogField::Key).placed; }
    void SetKeyFieldDescription(std::u16string_view text) override { description = text; }
    void SetChoiceItems(const std::vector<std::u16string>& items) override { choiceItems = items; }
    // Records which control the menu opened under and returns the test's answer, -1 unless the
    // test set one.
    int OpenChoiceMenu(const TSkinButton& control) override {
        choiceOpenedUnder.push_back(control.Name);
        return choiceAnswer;
    }
    std::string OpenEventMenu(bool insertions) override {
        eventMenus.push_back(insertions);
        return eventAnswer;
    }
    // Follows the library through the fixture's listCount, and is 0 when none is set.
    int MacroListCount() const override { return listCount ? listCount() : 0; }
    // Starting a name entry takes focus away from every field. Ending it gives focus to the macro
    // list.
    void StartNameEntry(int index) override {
        nameEntryRow = index;
        focus.reset();
    }
    void EndNameEntry() override {
        nameEntryRow = -1;
        focus = DialogField::MacroList;
    }
    // -1 means no name entry is open.
    bool NameEntryOpen() const override { return nameEntryRow >= 0; }
    bool WindowShown() const override { return shown; }
    bool WindowActive() const override { return active; }
    // Appends the result and hides the window, so WindowShown is false afterwards.
    void EndDialog(int result) override {
        ends.push_back(result);
        shown = false;
    }
    void ReportFailure(const std::string& message) override { failures.push_back(message); }

    // An unknown field reads as a shared default state, which leaves the const map untouched.
    const FieldState& State(DialogField field) const {
        static const FieldState none;
        const auto it = fields.find(field);
        return it == fields.end() ? none : it->second;
    }

    std::map<DialogField, FieldState> fields;
    std::optional<DialogField> focus;
    std::u16string description;
    std::vector<std::u16string> choiceItems;
    std::vector<std::string> choiceOpenedUnder;
    int choiceAnswer = -1;
    std::vector<bool> eventMenus;  // each opening: whether it offered the insertions
    std::string eventAnswer;
    std::function<int()> listCount;
    int nameEntryRow = -1;
    // The window counts as active from the start, but shown stays false until Open sets it.
    bool shown = false, active = true;
    std::vector<int> ends;
    std::vector<std::string> failures;
};

// A plain vector of row data standing in for the macro event list. Fill rebuilds it from a
// function, and the other members edit or report it.
class FakeEventList : public MacroEventList {
public:
    void Fill(const TButtonFunction& f) override {
        rows.clear();
        // Reads at most kMaxEvents events even when EventCount is larger, and skips those
        // EventItemOf gives no item for.
        for (int i = 0; i < f.EventCount && i < kMaxEvents; ++i)
            if (const std::optional<MacroEventItem> item = EventItemOf(f, i)) rows.push_back(item->Data);
        ++fills;
    }
    std::vector<int> Data() const override { return rows; }
    void RemoveAt(int index) override { rows.erase(rows.begin() + index); }
    int SelectedIndex() const override { return selected; }
    int Count() const override { return static_cast<int>(rows.size()); }
    // Only the row's data is kept. Its text and the last argument are dropped.
    void Insert(int index, std::string_view, int data, int) override { rows.insert(rows.begin() + index, data); }
    void SelectAndFocus(int index) override { selected = index; }
    // Rows are 16 pixels tall in a list 160 high, so rows 0 to 9 are in view. Scrolling does
    // nothing, so the view never moves.
    int ItemTop(int index) const override { return index * 16; }
    int TopItemTop() const override { return 0; }
    int Height() const override { return 160; }
    void ScrollBy(int) override {}
    void ScrollToEnd() override {}

    std::vector<int> rows;  // each row's data: the key code, plus 256 for a press
    int selected = -1;
    int fills = 0;
};

// Holds the one handler the model installs, so a test can feed it keys as if typed.
class TypingHook : public KeyboardHook {
public:
    bool Install(KeyHandler handler) override {
        handler_ = std::move(handler);
        return true;
    }
    void Remove() override { handler_ = {}; }
    bool Installed() const override { return static_cast<bool>(handler_); }
    void SetActivationHandler(std::function<void(bool)>) override {}
    // A press and a release of a key; whether the hook took the press.
    bool Type(unsigned virtualKey) {
        // Without an installed handler nothing is sent and nothing counts as taken.
        if (!handler_) return false;
        // The press goes with flag 0 and the release with kKeyReleased. Only the press's answer is
        // returned.
        const bool taken = handler_(virtualKey, 0);
        handler_(virtualKey, kKeyReleased);
        return taken;
    }

private:
    KeyHandler handler_;
};

struct AskedMessage {
    std::string Skin;
    std::u16string Message;
};
// Answers with the queued answers in order, then with Cancel once the queue is empty. Every box
// shown is recorded, whatever its answer.
class ScriptedBoxes : public MessageBoxes {
public:
    MessageBoxAnswer ShowMessageBox(std::string_view skinFile, std::u16string_view message,
                                    std::u16string_view, std::u16string_view) override {
        asked.push_back({std::string(skinFile), std::u16string(message)});
        if (answers.empty()) return MessageBoxAnswer::Cancel;
        const MessageBoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<AskedMessage> asked;
    std::deque<MessageBoxAnswer> answers;
};

class EnglishSystem : public SystemLocale {
public:
    // A fixed language id, so the texts are built the same on any machine.
    int UserDefaultLangId() const override { return 0x0409; }
};

// Every control any mode uses, each 20 x 10 in a grid of six columns.
inline const std::vector<std::string> kDialogControls = {
    "Caption Title", "Single Key", "None", "Ctrl", "Shift", "Alt",
    "Win+", "btn", "speed", "times", "Macro", "repeat1",
    "repeat2", "repeat3", "OK", "Cancel", "BUTTON_EXIT", "BUTTON_List_MacroName",
    "BUTTON_List_key_sequence", "Edit_Times", "BUTTON_New", "BUTTON_Delete", "BUTTON_Start_Record",
    "BUTTON_Delay_ON_OFF", "BUTTON_LoopTimes_ON_OFF",
};

class AssignmentModelTest : public ::testing::Test {
protected:
    // texts is declared after skins and locale, so both exist when it is built from them.
    AssignmentModelTest() : texts(0, locale, AppPaths::Portable(skins.Path())) {
        std::vector<std::string> lines;
        // Control i goes to column i % 6 and row i / 6, with a 2-pixel gap around each 20 x 10
        // control. Control 7, btn, lands at 22,12.
        for (std::size_t i = 0; i < kDialogControls.size(); ++i)
            lines.push_back(kDialogControls[i] + "," + std::to_string((i % 6) * 22) + "," +
                            std::to_string((i / 6) * 12) + ",20,10");
        // Six columns of 22 and five rows of 12 hold the 25 controls, so the skin is 132 by 60.
        skins.WriteSkin("dialog.ini", 6 * 22, 5 * 12, lines);
        // The view's macro list count follows the library's list items.
        view.listCount = [this] { return static_cast<int>(library.ListItems().size()); };
    }
    // Releases the skin the model holds before the fixture's members are destroyed.
    ~AssignmentModelTest() override { model.ReleaseSkin(); }

    // Opens the dialog of mode on slot, as the window does; the window then shows.
    void Open(AssignmentMode mode, const TButtonSlot& slot) {
        model.Begin(mode, slot);
        model.SetSkin(std::make_unique<TSkin>(skins.Folder(), "dialog.ini", 0, 0, &host, nullptr,
                                              [this](TSkin&, TSkinButton& c) { model.OnControlEvent(c); }));
        // Fields left placed by an earlier opening are marked unplaced, so only what SetUpMode
        // places counts as placed.
        for (auto& [field, state] : view.fields) state.placed = false;
        model.SetUpMode();
        // Opened runs before the window is marked shown, which is the order the window itself
        // follows.
        model.Opened();
        view.shown = true;
    }

    TSkin& Skin() { return *model.Skin(); }
    // A press and release of the mouse on the control, from outside it.
    void Click(const std::string& name) {
        // Stops the test, naming the control, when the skin has no control of that name.
        TSkinButton* c = Skin().FindControl(name);
        ASSERT_NE(c, nullptr) << name;
        const int x = c->Area.Rect.left + 5, y = c->Area.Rect.top + 5;
        // Moving to -1,-1 first means the next move enters the control from outside, before the
        // press and release 5 pixels inside its corner.
        Skin().MouseUpdate(-1, -1, false, true);
        Skin().MouseUpdate(x, y, false, true);
        Skin().MouseUpdate(x, y, true, true);
        Skin().MouseUpdate(x, y, false, true);
    }
    bool Checked(const std::string& name) { return Skin().GetControlChecked(name); }
    bool Enabled(const std::string& name) { return Skin().FindControl(name)->Enabled; }
    const FieldState& Field(DialogField field) const { return view.State(field); }
    void Type(DialogField field, const std::u16string& text) {
        // The text is written into the view first, because the model reads it from there when told
        // of the edit.
        view.fields[field].value = text;
        model.OnNumberEdited(field);
    }
    // The dialog's result: kDialogConfirmed, kDialogCancelled, or 0 while it is open.
    int Result() const { return view.ends.empty() ? 0 : view.ends.back(); }

    // Macros of these names in the library file, each with one press and release of A.
    void WriteLibrary(const std::vector<std::u16string>& names) {
        // Writes through a separate MacroLibrary on the same folder as the fixture's library, then
        // saves the file.
        MacroLibrary file(config.path());
        static_cast<void>(file.LoadMacroLibrary(true));
        for (const std::u16string& name : names) {
            const int index = file.AddMacro();
            // A negative index means the macro could not be added.
            ASSERT_GE(index, 0);
            AddEvent(file.WorkingSlot.Function, 1, true);
            AddEvent(file.WorkingSlot.Function, 1, false);
            SetMacroName(file.WorkingSlot, name);
            ASSERT_TRUE(file.StoreMacro(index));
        }
        ASSERT_TRUE(file.SaveMacroLibrary().Ok());
    }

    SkinFolder skins;
    test::TempDir config;
    EnglishSystem locale;
    Localisation texts;
    FakeHost host;
    FakeDialogView view;
    FakeEventList events;
    TypingHook hook;
    ScriptedBoxes boxes;
    MacroLibrary library{config.path()};
    // Declared last, so every member it takes by reference is built before it.
    AssignmentDialogModel model{view, events, library, hook, texts, boxes};
};

// A slot as the function menu's item sets it before the dialog opens.
inline TButtonSlot SlotWith(MenuItem item) {
    // Zero-initialised, then given the catalogue's function for the item.
    TButtonSlot slot{};
    AssignCatalogueFunction(slot, item);
    return slot;
}

}  // namespace quelvard::testing
