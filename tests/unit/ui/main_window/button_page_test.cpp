// SPDX-License-Identifier: GPL-3.0-or-later
// The Button page clicked with the mouse on the fixture skin set: the function menu under
// a button, the left-click rule, immediate and dialog assignments, and "Macro Edit".

#include <gtest/gtest.h>

#include <cstring>

#include "main_window_fixture.h"
#include "macros/key_table.h"
#include "macros/slot_encoding.h"
#include "macros/working_slot_fields.h"
#include "profiles/button_catalogue.h"
#include "ui/main_window/dpi_page_refresh.h"

namespace quelvard::testing {
namespace {

std::string Button(int slot) { return "Btn" + std::to_string(slot + 1); }

class ButtonPageTest : public MainWindowTest {
protected:
    std::string Caption(int slot) {
        return Utf16ToUtf8(Surface(kButtonPage).FindControl(Button(slot))->Caption);
    }
    // Chooses `item` in the menu of button slot; the menu must open.
    void Choose(int slot, MenuItem item) {
        const std::size_t opened = menus.functionMenus.size();
        menus.choices = {item};
        Click(kButtonPage, Button(slot));
        ASSERT_EQ(menus.functionMenus.size(), opened + 1) << "no menu under " << Button(slot);
    }
    // The click that chooses item in slot's menu, before the event loop runs: neither the
    // menu nor a dialog has opened inside the click.
    void PressChoice(int slot, MenuItem item) {
        const std::size_t opened = menus.functionMenus.size();
        menus.choices = {item};
        Press(kButtonPage, Button(slot));
        EXPECT_EQ(menus.functionMenus.size(), opened) << "a menu opened inside the click";
        EXPECT_TRUE(assignments.openings.empty()) << "a dialog opened inside the click";
    }
    std::string AllProfiles() const {
        std::string bytes;
        for (const TProfile& p : store.Profiles) bytes += Bytes(p);
        return bytes;
    }
    // The warning of the left-click rule, as the message box was asked to show it.
    void ExpectLeftClickWarnings(std::size_t count) {
        ASSERT_EQ(messages.shown.size(), count);
        for (const auto& shown : messages.shown) {
            EXPECT_EQ(shown.skinFile, "skin_message_hint.ini");
            EXPECT_EQ(shown.message, Utf16ToUtf8(texts.LocalText(99)));
            EXPECT_EQ(shown.title, "");  // the box then shows its own "Warning!"
            EXPECT_EQ(shown.secondLine, "");
        }
    }
};

TEST_F(ButtonPageTest, OnlyTheSoleLeftClickButtonRefusesToOpenItsMenu) {
    Build();  // factory settings: button 1 alone has the left click
    for (int slot = 0; slot < kButtonCount; ++slot) {
        SCOPED_TRACE(Button(slot));
        messages.shown.clear();
        menus.functionMenus.clear();
        Click(kButtonPage, Button(slot));
        if (slot == 0) {
            ExpectLeftClickWarnings(1);
            EXPECT_TRUE(menus.functionMenus.empty());
        } else {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(menus.functionMenus, std::vector<std::string>{Button(slot) + " " + std::to_string(slot)});
        }
        // Nothing stays highlighted after the menu or the message box.
        EXPECT_FALSE(Surface(kButtonPage).FindControl(Button(slot))->Area.Over);
    }
    EXPECT_TRUE(menus.shown.empty());  // no other menu was opened
}

struct ChoiceCase {
    int slot;
    MenuItem item;
    bool changes;         // false: a dialog item, whose dialog is not confirmed
    const char* caption;  // of the button afterwards
};

TEST_F(ButtonPageTest, ChoicesCopyTheCatalogueRecordOrLeaveTheSlotToTheDialog) {
    const ChoiceCase cases[] = {
        {1, MenuItem::MouseBtnLeft, true, "Click"},
        {1, MenuItem::Copy, true, "Copy"},
        {2, MenuItem::PlayPause, true, "Play / Pause"},
        {6, MenuItem::Max, true, "Maximized"},
        {4, MenuItem::DpiInc, true, "DPI +"},
        {12, MenuItem::MouseBtnLDBClick, true, "Double Click"},
        {11, MenuItem::KeyDisable, true, "Disable"},
        {2, MenuItem::HotKey, false, "Middle Button"},
        {1, MenuItem::KeyboardRepeat, false, "Right Click"},
        {3, MenuItem::MouseBtnRepeat, false, "DPI -"},
        {5, MenuItem::MacroManagement, false, "Disable"},
        {5, MenuItem::MacroSelect, false, "Disable"},
    };
    Build();
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(Button(c.slot) + " " + std::string(MenuItemOf(c.item).Name));
        store.ResetProfiles(-1);
        window->RefreshPages();
        messages.shown.clear();
        // Dialog data the slot had before: an immediate choice keeps it.
        store.Current().Buttons[c.slot].RepeatCount = 7;
        const TProfile before = store.Current();
        Choose(c.slot, c.item);
        const TProfile& after = store.Current();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(Caption(c.slot), c.caption);
        if (!c.changes) {
            EXPECT_EQ(Bytes(after), Bytes(before));
            continue;
        }
        const TButtonSlot& slot = after.Buttons[c.slot];
        EXPECT_EQ(std::memcmp(&slot.Function, &CatalogueRecord(c.item), sizeof slot.Function), 0);
        EXPECT_EQ(std::memcmp(&slot, &before.Buttons[c.slot], sizeof(TButtonSlot) - sizeof(TButtonFunction)), 0);
        // Nothing else of the profile changed.
        TProfile expected = before;
        std::memcpy(&expected.Buttons[c.slot].Function, &CatalogueRecord(c.item), sizeof(TButtonFunction));
        EXPECT_EQ(Bytes(after), Bytes(expected));
    }
}

TEST_F(ButtonPageTest, ClosingTheMenuWithoutAChoiceChangesNothing) {
    Build();
    const std::string before = AllProfiles();
    const std::string caption = Caption(1);
    Click(kButtonPage, "Btn2");  // no choice queued
    ASSERT_EQ(menus.functionMenus.size(), 1u);
    EXPECT_EQ(AllProfiles(), before);
    EXPECT_EQ(Caption(1), caption);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ButtonPageTest, TheLeftClickMovesBetweenButtonsButNeverDisappears) {
    Build();
    Choose(5, MenuItem::MouseBtnLeft);  // now buttons 1 and 6 have it
    Choose(0, MenuItem::Copy);          // so button 1 may give it up
    EXPECT_EQ(Caption(0), "Copy");
    EXPECT_EQ(Caption(5), "Click");
    // Button 6 is now the only one: its menu stays shut.
    const std::string before = AllProfiles();
    menus.choices = {MenuItem::Copy};
    Click(kButtonPage, "Btn6");
    ExpectLeftClickWarnings(1);
    EXPECT_EQ(menus.functionMenus.size(), 2u);
    EXPECT_EQ(AllProfiles(), before);
    EXPECT_EQ(Caption(5), "Click");
}

TEST_F(ButtonPageTest, AProfileFileWithoutLeftClickLocksThePageUntilAResetOrLoad) {
    // Such a file, loaded as the user does it.
    store.Current().Buttons[0].Function = CatalogueRecord(MenuItem::Copy);
    const auto file = std::filesystem::path(skins.Folder()) / "no-click.pro";
    ASSERT_TRUE(store.ExportProfile(file).Ok());
    store.ResetProfiles(-1);
    Build();
    dialogs.importChoice = file;
    Click(kButtonPage, "Load");
    ASSERT_FALSE(AnotherSlotHoldsLeftClick(store.Current(), -1));
    ASSERT_EQ(Caption(0), "Copy");

    // Every button warns and opens no menu; nothing changes.
    const std::string before = AllProfiles();
    for (int slot = 0; slot < kButtonCount; ++slot) {
        SCOPED_TRACE(Button(slot));
        menus.choices = {MenuItem::MouseBtnLeft};
        Click(kButtonPage, Button(slot));
    }
    EXPECT_TRUE(menus.functionMenus.empty());
    ExpectLeftClickWarnings(kButtonCount);
    EXPECT_EQ(AllProfiles(), before);

    // Reset gives the factory buttons back, and the menus open again.
    messages.shown.clear();
    messages.answer = MessageBoxAnswer::Ok;
    Click(kButtonPage, "Reset");
    messages.shown.clear();
    Choose(1, MenuItem::MouseBtnRight);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Caption(0), "Click");
    EXPECT_EQ(Caption(1), "Right Click");
}

TEST_F(ButtonPageTest, TheLightColourSwatchOpensTheColourDialogForTheProfilesLightColour) {
    config.DpiIndicator = 0;
    Build();
    const std::uint8_t levels[3] = {9, 0, 5};
    store.Current().LightColor[0] = levels[0];
    store.Current().LightColor[1] = levels[1];
    store.Current().LightColor[2] = levels[2];
    colors.answers = {TColor{0x00FF00}};  // pure green
    Click(kButtonPage, "BreathLightColor");
    ASSERT_EQ(colors.presets.size(), 1u);
    EXPECT_EQ(colors.presets[0], SwatchColorOfLevels(levels));
    EXPECT_EQ(int{store.Current().LightColor[0]}, 0);
    EXPECT_EQ(int{store.Current().LightColor[1]}, 9);
    EXPECT_EQ(int{store.Current().LightColor[2]}, 0);
}

TEST_F(ButtonPageTest, MacroEditChangesNoButtonAndOpensNoMenu) {
    Build();
    shell.visible = true;
    const std::string before = AllProfiles();
    // The user confirms a macro in the manager: still no button takes it.
    assignments.edit = [](TButtonSlot& s) {
        SetMacroName(s, u"Edited");
        AddEvent(s.Function, KeyNameAndCode('A', false).Code, true);
    };
    Press(kButtonPage, "Macro Edit");
    EXPECT_TRUE(assignments.openings.empty());  // not inside the click
    pump.RunFor(0);
    ASSERT_EQ(assignments.openings.size(), 1u);
    EXPECT_EQ(assignments.openings[0].skinFile, "skin_macro_manager.ini");
    EXPECT_EQ(assignments.openings[0].mode, 3);
    EXPECT_EQ(assignments.openings[0].slot.Function.Kind & 0x0F, 7);  // a scratch macro slot
    EXPECT_EQ(AllProfiles(), before);
    for (int slot = 0; slot < kButtonCount; ++slot) EXPECT_NE(Caption(slot), "Edited") << slot;
    EXPECT_TRUE(menus.functionMenus.empty());
    EXPECT_TRUE(menus.shown.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(Surface(kButtonPage).FindControl("Macro Edit")->Area.Over);
}

TEST_F(ButtonPageTest, EditsReachTheFilesAndTheMouseOnlyWithApply) {
    Build();
    const std::string file = ProfileFile(store.CurrentProfileIndex);
    const std::size_t written = receiver->Written().size();
    Choose(1, MenuItem::Copy);
    EXPECT_EQ(ProfileFile(store.CurrentProfileIndex), file);
    EXPECT_EQ(receiver->Written().size(), written);
    EXPECT_EQ(syncs, 0);

    Click(kButtonPage, "BUTTON_APPLY");
    TProfile saved{};
    ASSERT_TRUE(ProfileStore::ParseProfileFile(ProfileFile(store.CurrentProfileIndex), saved));
    EXPECT_EQ(std::memcmp(&saved.Buttons[1].Function, &CatalogueRecord(MenuItem::Copy), sizeof(TButtonFunction)), 0);
    EXPECT_GT(receiver->Written().size(), written);
}

TEST_F(ButtonPageTest, CancelDiscardsAnAssignmentAtTheNextShowing) {
    Build();
    window->ShowMainWindow(true, false);
    Choose(1, MenuItem::Copy);
    ASSERT_EQ(Caption(1), "Copy");
    Click(kButtonPage, "BUTTON_CANCEL");
    window->ShowMainWindow(true, false);
    EXPECT_EQ(Caption(1), "Right Click");
    EXPECT_EQ(store.Current().Buttons[1].Function.NameIndex, CatalogueRecord(MenuItem::MouseBtnRight).NameIndex);
}

}  // namespace
}  // namespace quelvard::testing

namespace quelvard::testing {
namespace {

// The assignment dialog opens from the loop once the click is over, edits a copy of the
// slot, and its result reaches the profile and slot it was opened for only when the
// profiles were not reloaded (a receiver's arrival) while it was open.
TEST_F(ButtonPageTest, TheAssignmentDialogOpensAfterTheClickAndKeepsItsResultOnlyWithoutAReload) {
    enum class During { Nothing, Arrival };
    // What the user does in the dialog before OK.
    const auto ctrlA = [](TButtonSlot& s) {
        WorkingSlotFields f;
        f.Ctrl = true;
        f.KeyCode = KeyNameAndCode('A', false).Code;
        ASSERT_TRUE(StoreWorkingSlot(s, f));
    };
    const auto fireMacro = [](TButtonSlot& s) { SetMacroName(s, u"Fire"); };
    const auto rightClicks = [](TButtonSlot& s) {
        WorkingSlotFields f;
        f.MouseButton = 1;
        f.Repeat = 3;
        ASSERT_TRUE(StoreWorkingSlot(s, f));
    };
    struct Case {
        const char* name;
        MenuItem item;
        int mode;
        During during;
        std::function<void(TButtonSlot&)> edit;  // none: cancelled
        bool stored;
        const char* caption;  // of the button once stored
    };
    const Case cases[] = {
        {"combo key, confirmed", MenuItem::HotKey, 0, During::Nothing, ctrlA, true, "Ctrl+A"},
        {"macro, confirmed", MenuItem::MacroSelect, 4, During::Nothing, fireMacro, true, "Fire"},
        {"repeated key, cancelled", MenuItem::KeyboardRepeat, 2, During::Nothing, nullptr, false, ""},
        {"fire button, a receiver arrives meanwhile", MenuItem::MouseBtnRepeat, 1, During::Arrival, rightClicks, false,
         ""},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.ResetProfiles(-1);
        ASSERT_TRUE(store.SaveProfiles(-1).Ok());
        shell.visible = true;
        window->SelectProfile(2);
        window->RefreshPages();
        assignments.openings.clear();
        const int slot = 3;
        assignments.whileOpen = c.during == During::Arrival ? std::function<void()>([this] {
            window->ShowMainWindow(true, true);  // what an arrival does: reload, start profile current
        })
                                                             : nullptr;
        assignments.edit = c.edit;
        const TProfile before = store.Profiles[2];

        PressChoice(slot, c.item);
        pump.RunFor(0);
        ASSERT_EQ(assignments.openings.size(), 1u);
        EXPECT_EQ(assignments.openings[0].mode, c.mode);
        // It was given a copy of the slot holding the chosen function.
        EXPECT_EQ(std::memcmp(&assignments.openings[0].slot.Function, &CatalogueRecord(c.item), sizeof(TButtonFunction)),
                  0);

        TProfile expected = before;
        if (c.stored) {
            std::memcpy(&expected.Buttons[slot].Function, &CatalogueRecord(c.item), sizeof(TButtonFunction));
            c.edit(expected.Buttons[slot]);
        }
        EXPECT_EQ(Bytes(store.Profiles[2]), Bytes(expected));
        if (c.stored) {
            EXPECT_EQ(Caption(slot), c.caption);
        }
    }
}

TEST_F(ButtonPageTest, AChoiceVoidedBeforeTheDialogOpensOpensNoDialog) {
    Build();
    assignments.edit = [](TButtonSlot& s) { s.RepeatCount = 42; };
    // The profiles are reloaded between the click and the dialog.
    shell.visible = true;
    const std::string before = AllProfiles();
    PressChoice(3, MenuItem::HotKey);
    ASSERT_TRUE(store.LoadProfiles(-1).Ok());
    pump.RunFor(0);
    // The window was closed (an unplug) between the click and the dialog.
    PressChoice(3, MenuItem::HotKey);
    shell.visible = false;
    pump.RunFor(0);
    EXPECT_TRUE(assignments.openings.empty());
    EXPECT_EQ(AllProfiles(), before);
}

}  // namespace
}  // namespace quelvard::testing
