// SPDX-License-Identifier: GPL-3.0-or-later
// The macro manager's logic over a fake window: New and the name entry, Delete, recording,
// the event menu and OK, with the controls each leaves enabled.

#include <filesystem>

#include "assignment_dialog_model_fixture.h"

namespace quelvard::testing {
namespace {

constexpr unsigned kVkA = 0x41;
constexpr std::uint8_t kCodeA = 1;
constexpr int kPressA = kCodeA + kEventPressData;

class MacroManagerModelTest : public AssignmentModelTest {
protected:
    void OpenManager() { Open(AssignmentMode::MacroManager, NewMacroRecord()); }
    // Whether the editing controls are live: the lists, the repeat field, Delete and New.
    struct Editing {
        bool macroList, eventList, repeat, remove, add, delay, ok;
        bool operator==(const Editing&) const = default;
    };
    Editing Live() {
        return {Field(DialogField::MacroList).enabled, Field(DialogField::EventList).enabled,
                Field(DialogField::Repeat).enabled,     Enabled("BUTTON_Delete"),
                Enabled("BUTTON_New"),                  Enabled("BUTTON_Delay_ON_OFF"),
                Enabled("OK")};
    }
};

TEST_F(MacroManagerModelTest, OpeningShowsTheSlotsMacroSelected) {
    WriteLibrary({u"One", u"Two"});
    TButtonSlot slot = NewMacroRecord();
    SetMacroName(slot, u"Two");
    Open(AssignmentMode::MacroManager, slot);
    EXPECT_EQ(library.Selection(), 1);
    EXPECT_EQ(events.rows, (std::vector<int>{kPressA, kCodeA}));
    EXPECT_EQ(Live(), (Editing{true, true, true, true, true, true, true}));
    model.ReleaseSkin();

    Open(AssignmentMode::MacroManager, NewMacroRecord());  // a macro the library does not hold
    EXPECT_EQ(library.Selection(), -1);
    EXPECT_EQ(Live(), (Editing{true, true, false, false, true, false, true}));
}

TEST_F(MacroManagerModelTest, NewMacroTakesANameOrGoes) {
    struct Case {
        const char* name;
        bool enter;
        std::u16string text;
        std::vector<std::u16string> names;  // the library's afterwards
        int selection;
    };
    const Case cases[] = {
        {"a new name", true, u"Three", {u"One", u"Two", u"Three"}, 2},
        {"an empty name", true, u"", {u"One", u"Two"}, 1},  // the macro before the new one
        {"Escape", false, u"Three", {u"One", u"Two"}, 1},
        {"a name that is taken", true, u"One", {u"One", u"Two"}, 0},
    };
    WriteLibrary({u"One", u"Two"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenManager();
        Click("BUTTON_New");
        EXPECT_EQ(view.nameEntryRow, 2);
        EXPECT_EQ(library.Selection(), 2);
        // While the name is typed, nothing else is edited.
        EXPECT_EQ(Live(), (Editing{false, false, false, false, false, false, false}));
        model.NameEntryEnded(c.enter, c.text);
        EXPECT_EQ(library.ListItems(), c.names);
        EXPECT_EQ(library.Selection(), c.selection);
        EXPECT_FALSE(view.NameEntryOpen());
        EXPECT_EQ(view.focus, DialogField::MacroList);
        EXPECT_EQ(Live(), (Editing{true, true, true, c.selection >= 0, true, true, true}));
        model.ReleaseSkin();  // not written: the next opening reads the file again
    }
}

TEST_F(MacroManagerModelTest, NewIsOffWithAFullLibrary) {
    std::vector<std::u16string> names;
    for (int i = 0; i < kMaxMacros - 1; ++i) names.push_back(u"M" + Utf8ToUtf16(std::to_string(i)));
    WriteLibrary(names);
    OpenManager();
    EXPECT_TRUE(Enabled("BUTTON_New"));
    Click("BUTTON_New");
    model.NameEntryEnded(true, u"Last");
    EXPECT_EQ(library.MacroCount(), kMaxMacros);
    EXPECT_FALSE(Enabled("BUTTON_New"));
}

TEST_F(MacroManagerModelTest, DeleteAsksFirst) {
    WriteLibrary({u"One", u"Two"});
    OpenManager();
    model.SelectMacro(0);
    boxes.answers = {MessageBoxAnswer::Cancel};
    Click("BUTTON_Delete");
    ASSERT_EQ(boxes.asked.size(), 1U);
    EXPECT_EQ(boxes.asked[0].Skin, kQuestionSkin);
    EXPECT_EQ(library.MacroCount(), 2);
    boxes.answers = {MessageBoxAnswer::Ok};
    Click("BUTTON_Delete");
    EXPECT_EQ(library.ListItems(), std::vector<std::u16string>{u"Two"});
    EXPECT_EQ(library.Selection(), 0);  // the one that took its place
    EXPECT_TRUE(Enabled("BUTTON_Delete"));
    boxes.answers = {MessageBoxAnswer::Ok};
    Click("BUTTON_Delete");
    EXPECT_EQ(library.MacroCount(), 0);
    EXPECT_EQ(library.Selection(), -1);
    EXPECT_FALSE(Enabled("BUTTON_Delete"));
    EXPECT_TRUE(Enabled("BUTTON_New"));
}

TEST_F(MacroManagerModelTest, RecordingNeedsASelectedMacro) {
    WriteLibrary({u"One"});
    OpenManager();
    Click("BUTTON_Start_Record");
    EXPECT_FALSE(model.Recorder().Recording());
    EXPECT_FALSE(Checked("BUTTON_Start_Record"));
    ASSERT_EQ(boxes.asked.size(), 1U);
    EXPECT_EQ(boxes.asked[0].Skin, kNoticeSkin);
    EXPECT_FALSE(hook.Installed());
}

TEST_F(MacroManagerModelTest, ARecordingReplacesTheEventsAndIsStoredAtItsEnd) {
    WriteLibrary({u"One"});
    OpenManager();
    model.SelectMacro(0);
    view.shown = view.active = true;
    Click("BUTTON_Start_Record");
    EXPECT_TRUE(model.Recorder().Recording());
    EXPECT_TRUE(hook.Installed());
    EXPECT_TRUE(events.rows.empty());
    // The event list stays usable while recording; the rest rests.
    EXPECT_EQ(Live(), (Editing{false, true, false, false, false, false, false}));
    model.EscapeReachedWindow();  // a key like any other while recording
    EXPECT_TRUE(view.ends.empty());
    EXPECT_TRUE(hook.Type(kVkA));
    EXPECT_TRUE(hook.Type(kVkA + 1));
    Click("BUTTON_Start_Record");
    EXPECT_FALSE(model.Recorder().Recording());
    EXPECT_FALSE(hook.Installed());
    EXPECT_EQ(Live(), (Editing{true, true, true, true, true, true, true}));
    const std::vector<int> recorded = {kPressA, kCodeA, kPressA + 1, kCodeA + 1};
    EXPECT_EQ(events.rows, recorded);
    // Stored in memory: selecting the macro again shows the recording.
    model.SelectMacro(0);
    EXPECT_EQ(events.rows, recorded);
}

TEST_F(MacroManagerModelTest, TheEventMenu) {
    WriteLibrary({u"One"});
    OpenManager();
    model.SelectMacro(0);
    model.EventMenuAsked();  // no event selected: no menu
    EXPECT_TRUE(view.eventMenus.empty());

    struct Case {
        const char* item;
        std::vector<int> rows;  // before: A pressed, A released; the first one selected
    };
    const int leftPress = kMouseLeftCode + kEventPressData, leftRelease = kMouseLeftCode;
    const Case cases[] = {
        {"Delete", {kCodeA}},
        {"LeftClick", {leftPress, leftRelease, kPressA, kCodeA}},
        {"LeftDown", {leftPress, kPressA, kCodeA}},
        {"LeftUp", {leftRelease, kPressA, kCodeA}},
        {"", {kPressA, kCodeA}},  // no choice
        {"EditDelay", {kPressA, kCodeA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        model.SelectMacro(0);
        events.selected = 0;
        view.eventAnswer = c.item;
        model.EventMenuAsked();
        EXPECT_TRUE(view.eventMenus.back());  // room for more events: the insertions offered
        EXPECT_EQ(events.rows, c.rows);
    }
    // A macro that is nearly full is offered no insertion.
    events.rows.assign(kMacroEventLimitWithDelays, kCodeA);
    view.eventAnswer.clear();
    model.EventMenuAsked();
    EXPECT_FALSE(view.eventMenus.back());
}

TEST_F(MacroManagerModelTest, RecordBeforeTheSelectedEvent) {
    WriteLibrary({u"One"});
    OpenManager();
    model.SelectMacro(0);
    view.shown = view.active = true;
    events.selected = 1;
    view.eventAnswer = "StartRecordBefore";
    model.EventMenuAsked();
    EXPECT_TRUE(model.Recorder().Recording());
    EXPECT_EQ(events.rows, (std::vector<int>{kPressA, kCodeA}));  // the events stay
    hook.Type(kVkA + 1);
    const std::size_t menus = view.eventMenus.size();
    model.EventMenuAsked();  // none while recording
    EXPECT_EQ(view.eventMenus.size(), menus);
    EXPECT_EQ(events.rows, (std::vector<int>{kPressA, kPressA + 1, kCodeA + 1, kCodeA}));
}

TEST_F(MacroManagerModelTest, OkWritesTheLibraryWithTheRepeatCount) {
    WriteLibrary({u"One"});
    OpenManager();
    model.SelectMacro(0);
    Type(DialogField::Repeat, u"7");
    Click("OK");
    EXPECT_EQ(Result(), kDialogConfirmed);
    MacroLibrary written(config.path());
    ASSERT_TRUE(written.LoadMacroLibrary(true).Ok());
    EXPECT_EQ(written.Macro(0).RepeatCount, 7);
    EXPECT_EQ(model.WorkingSlot().RepeatCount, 7);
}

TEST_F(MacroManagerModelTest, OkWithoutASelectedMacroWritesAndCancels) {
    OpenManager();
    Click("OK");
    EXPECT_EQ(Result(), kDialogCancelled);
    EXPECT_TRUE(std::filesystem::is_regular_file(library.FileName()));
}

TEST_F(MacroManagerModelTest, AFailedWriteIsToldAndKeepsTheDialogOpen) {
    WriteLibrary({u"One"});
    OpenManager();
    model.SelectMacro(0);
    // A folder where the file goes: the atomic replacement cannot rename over it.
    std::filesystem::remove(library.FileName());
    std::filesystem::create_directory(library.FileName());
    events.rows = {kPressA};
    Click("OK");
    EXPECT_TRUE(view.ends.empty());
    ASSERT_EQ(view.failures.size(), 1U);
    // The macro in memory is as it was in the file; the edits stay shown.
    EXPECT_EQ(library.Macro(0).Function.EventCount, 2);
    EXPECT_EQ(events.rows, std::vector<int>{kPressA});
}

}  // namespace
}  // namespace quelvard::testing
