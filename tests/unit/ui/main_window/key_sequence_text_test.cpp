// SPDX-License-Identifier: GPL-3.0-or-later
// What the assignment dialog's fields store into a slot, what they show of it again, and
// how the Button page then describes it: one row per case, from the user's input in the
// dialog to the stored events and the button's caption.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/utf_text.h"
#include "macros/key_table.h"
#include "macros/slot_encoding.h"
#include "macros/working_slot_fields.h"
#include "profiles/button_catalogue.h"
#include "support/temp_dir.h"
#include "ui/main_window/key_sequence_text.h"

namespace quelvard {
namespace {

class EnglishLocale : public SystemLocale {
public:
    int UserDefaultLangId() const override { return 0x0409; }
};

std::uint8_t Code(unsigned vk) { return KeyNameAndCode(vk, false).Code; }

// A slot as the dialog starts it: the template of the item, bytes 0-36 zero.
TButtonSlot Template(MenuItem item) {
    TButtonSlot slot;
    std::memset(&slot, 0, sizeof slot);
    std::memcpy(&slot.Function, &CatalogueRecord(item), sizeof slot.Function);
    return slot;
}

// The events of a function as "+CODE" (press) and "-CODE" (release).
std::vector<std::string> Events(const TButtonFunction& f) {
    std::vector<std::string> events;
    for (int i = 0; i < f.EventCount; ++i) events.push_back((EventIsPress(f, i) ? "+" : "-") + std::to_string(f.Events[i]));
    return events;
}

struct Case {
    const char* name;
    MenuItem item;
    int mode;
    std::function<void(WorkingSlotFields&)> input;
    bool stored;
    int keyCode;                      // the slot's KeyCode afterwards
    std::vector<std::string> events;  // the slot's events afterwards
    const char* text;                 // KeySequenceText and the button's caption
};

TEST(KeySequenceTextTest, TheDialogsFieldsStoreTheSlotShowItAgainAndDescribeIt) {
    const std::string a = std::to_string(Code('A')), f5 = std::to_string(Code(0x74));
    const std::string ctrl = std::to_string(Code(0xA2)), alt = std::to_string(Code(0xA4)),
                      shift = std::to_string(Code(0xA0));
    const Case cases[] = {
        {"Ctrl+Alt+A", MenuItem::HotKey, 0,
         [](WorkingSlotFields& f) {
             f.Ctrl = f.Alt = true;
             f.KeyCode = Code('A');
         },
         true, 0, {"+" + ctrl, "+" + alt, "+" + a, "-" + a, "-" + alt, "-" + ctrl}, "Ctrl+Alt+A"},
        {"None checked: the key alone", MenuItem::HotKey, 0,
         [](WorkingSlotFields& f) {
             f.None = true;
             f.Ctrl = true;  // checked before None: does not count
             f.KeyCode = Code('A');
         },
         true, 0, {"+" + a, "-" + a}, "A"},
        {"Shift alone", MenuItem::HotKey, 0, [](WorkingSlotFields& f) { f.Shift = true; }, true, 0,
         {"+" + shift, "-" + shift}, "Shift"},
        {"neither key nor modifier", MenuItem::HotKey, 0, [](WorkingSlotFields&) {}, false, 0, {}, ""},
        {"RB once", MenuItem::MouseBtnRepeat, 1,
         [](WorkingSlotFields& f) {
             f.MouseButton = 1;
             f.Repeat = 0;
         },
         true, kMouseRightCode, {}, "RB Click"},
        {"MB 25 times is 20", MenuItem::MouseBtnRepeat, 1,
         [](WorkingSlotFields& f) {
             f.MouseButton = 2;
             f.Repeat = 25;
         },
         true, 0, {}, "MB Click"},
        {"F5 with the repeat field empty", MenuItem::KeyboardRepeat, 2, [](WorkingSlotFields& f) { f.KeyCode = Code(0x74); },
         true, Code(0x74), {}, "F5"},
        {"F5 three times", MenuItem::KeyboardRepeat, 2,
         [](WorkingSlotFields& f) {
             f.KeyCode = Code(0x74);
             f.Repeat = 3;
         },
         true, 0, {"+" + f5, "-" + f5, "+" + f5, "-" + f5, "+" + f5, "-" + f5}, "F5"},
        {"repeat without a key", MenuItem::KeyboardRepeat, 2, [](WorkingSlotFields& f) { f.Repeat = 3; }, false, 0, {},
         ""},
    };
    test::TempDir dir;
    EnglishLocale locale;
    const Localisation texts(0, locale, AppPaths::Portable(dir.path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TButtonSlot slot = Template(c.item);
        const TButtonSlot before = slot;
        WorkingSlotFields input;
        c.input(input);
        ASSERT_EQ(StoreWorkingSlot(slot, input), c.stored);
        if (!c.stored) {
            EXPECT_EQ(std::memcmp(&slot, &before, sizeof slot), 0);  // unchanged
            continue;
        }
        EXPECT_EQ(slot.Function.KeyCode, c.keyCode);
        if (std::string(c.name) == "MB 25 times is 20") {
            EXPECT_EQ(slot.RepeatCount, 20);
            EXPECT_EQ(slot.Function.EventCount, 40);
        } else {
            EXPECT_EQ(Events(slot.Function), c.events);
        }
        EXPECT_EQ(Utf16ToUtf8(KeySequenceText(slot, c.mode, texts)), c.text);
        EXPECT_EQ(Utf16ToUtf8(ButtonCaption(slot, texts)), c.text);
        // Opened again, the dialog shows what was stored: storing that changes nothing.
        const WorkingSlotFields shown = FieldsOfSlot(slot);
        TButtonSlot again = slot;
        ASSERT_TRUE(StoreWorkingSlot(again, shown));
        EXPECT_EQ(std::memcmp(&again, &slot, sizeof slot), 0);
    }
}

TEST(KeySequenceTextTest, AFormerMacroNameShowsAsCheckBoxStatesAndOtherFunctionsKeepTheirNames) {
    test::TempDir dir;
    EnglishLocale locale;
    const Localisation texts(0, locale, AppPaths::Portable(dir.path()));
    // A combination key chosen for a button that had a macro: the name's bytes are the
    // check boxes' bytes ('F' = 0x46 in ComboNone: "None" checked).
    TButtonSlot slot = Template(MenuItem::HotKey);
    SetMacroName(slot, u"Fire");
    const WorkingSlotFields shown = FieldsOfSlot(slot);
    EXPECT_TRUE(shown.None);
    EXPECT_FALSE(shown.ModifiersEnabled);
    EXPECT_EQ(shown.KeyCode, 0);  // the template has no events
    EXPECT_EQ(Utf16ToUtf8(KeySequenceText(slot, 4, texts)), "Fire");
    // A macro name of 16 code units is cut at 15.
    TButtonSlot macro = Template(MenuItem::MacroSelect);
    for (int i = 0; i < 16; ++i) macro.MacroName[i] = u'a' + i;
    EXPECT_EQ(Utf16ToUtf8(ButtonCaption(macro, texts)), "abcdefghijklmno");
    EXPECT_EQ(Utf16ToUtf8(ButtonCaption(Template(MenuItem::Copy), texts)), "Copy");
}

}  // namespace
}  // namespace quelvard
