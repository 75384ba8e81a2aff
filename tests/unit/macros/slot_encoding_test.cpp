// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/slot_encoding.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "profiles/button_catalogue.h"

namespace quelvard {
namespace {

// Ev pairs an event code with its press flag, so that whole event lists compare with one
// EXPECT_EQ.
struct Ev {
    int code;
    bool press;
    bool operator==(const Ev&) const = default;
};

// Reads only the first EventCount entries and takes each one's press flag from EventIsPress.
std::vector<Ev> EventsOf(const TButtonFunction& f) {
    std::vector<Ev> out;
    for (int i = 0; i < f.EventCount; ++i) out.push_back({f.Events[i], EventIsPress(f, i)});
    return out;
}

TEST(EventList, AddEventStopsAtFortyAndClearEventsKeepsTheHead) {
    TButtonFunction f = CatalogueRecord(MenuItem::Copy);
    f.Button = 4;
    // After ClearEvents, Kind and NameIndex must keep the catalogue's values, while the raw bytes
    // at offsets 3 to 50 must all be zero.
    ClearEvents(f);
    EXPECT_EQ(f.Kind, 5);
    EXPECT_EQ(f.NameIndex, 36);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&f);
    for (int i = 3; i < 51; ++i) ASSERT_EQ(bytes[i], 0) << i;
    // Codes 1 to 45 are added, with a press on every third index. Only 40 fit, so the last kept
    // entry is code 40 at index 39, which is a press because 39 % 3 == 0.
    for (int i = 0; i < 45; ++i) AddEvent(f, static_cast<std::uint8_t>(i + 1), i % 3 == 0);
    EXPECT_EQ(f.EventCount, 40);
    EXPECT_EQ(f.Events[39], 40);
    EXPECT_TRUE(EventIsPress(f, 39));
    EXPECT_FALSE(EventIsPress(f, 38));
    // The press flag of event i is bit i % 8 of PressMask[i / 8]. For example, 0x92 sets bits 1, 4
    // and 7 of byte 4, which are events 33, 36 and 39.
    EXPECT_EQ(f.PressMask[4], 0x92);  // events 33, 36, 39
}

TEST(Encodings, ComboWithCtrlAltAndA) {
    TButtonSlot slot{};
    slot.Function = CatalogueRecord(MenuItem::HotKey);
    // The modifiers are pressed in order, then the key, then everything is released in reverse.
    // The first three events are presses, so PressMask[0] is 0x07.
    EncodeComboKey(slot, {.Ctrl = true, .Alt = true, .Key = 1});
    EXPECT_EQ(EventsOf(slot.Function),
              (std::vector<Ev>{{127, true}, {131, true}, {1, true}, {1, false}, {131, false}, {127, false}}));
    EXPECT_EQ(slot.Function.PressMask[0], 0x07);
    EXPECT_EQ(slot.Function.KeyCode, 0);
    const std::uint8_t flags[] = {0, 1, 0, 1, 0};
    EXPECT_EQ(std::memcmp(&slot.Combo, flags, 5), 0);
}

TEST(Encodings, ComboWithNoneIgnoresAndKeepsTheModifiers) {
    TButtonSlot slot{};
    slot.Function = CatalogueRecord(MenuItem::HotKey);
    EncodeComboKey(slot, {.Shift = true, .Win = true, .Key = 0});
    EXPECT_EQ(EventsOf(slot.Function), (std::vector<Ev>{{129, true}, {133, true}, {133, false}, {129, false}}));
    // When None is set, the modifiers are ignored and only the key's pair is encoded, while the
    // Combo bytes from the earlier call stay as they were.
    EncodeComboKey(slot, {.None = true, .Ctrl = true, .Key = 68});
    EXPECT_EQ(EventsOf(slot.Function), (std::vector<Ev>{{68, true}, {68, false}}));
    const std::uint8_t flags[] = {1, 0, 1, 0, 1};  // the earlier boxes are kept
    EXPECT_EQ(std::memcmp(&slot.Combo, flags, 5), 0);
}

TEST(Encodings, KeyRepeatWithCountMakesPairsAndWithoutKeepsTheList) {
    TButtonSlot slot{};
    slot.Function = CatalogueRecord(MenuItem::KeyboardRepeat);
    // A count of 3 gives three press and release pairs with KeyCode 0. A count of 0, as below,
    // stores the key in KeyCode and leaves the event list untouched.
    EncodeKeyRepeat(slot, 5, 3);
    EXPECT_EQ(slot.RepeatCount, 3);
    EXPECT_EQ(slot.Function.KeyCode, 0);
    EXPECT_EQ(EventsOf(slot.Function),
              (std::vector<Ev>{{5, true}, {5, false}, {5, true}, {5, false}, {5, true}, {5, false}}));
    EncodeKeyRepeat(slot, 9, 0);
    EXPECT_EQ(slot.RepeatCount, 0);
    EXPECT_EQ(slot.Function.KeyCode, 9);
    EXPECT_EQ(slot.Function.EventCount, 6);  // left as it was
    // Twenty clicks fill 40 events. The last entry, at index 39, is the release of 136.
    EncodeMouseClickRepeat(slot, 136, 20);
    EXPECT_EQ(slot.Function.EventCount, 40);
    EXPECT_EQ(slot.Function.KeyCode, 0);
    EXPECT_EQ(slot.Function.Events[39], 136);
}

TEST(NewMacroRecord, IsTheMacroTemplateWithItsDefaults) {
    TButtonSlot m = NewMacroRecord();
    EXPECT_EQ(m.RepeatCount, 1);
    EXPECT_EQ(m.DelayOn, 1);
    EXPECT_EQ(m.RepeatMode1, 1);
    EXPECT_EQ(m.RepeatMode2, 0);
    EXPECT_EQ(m.RepeatMode3, 0);
    EXPECT_EQ(MacroNameOf(m), u"");
    EXPECT_EQ(m.Function.Kind, 7);
    EXPECT_EQ(m.Function.NameIndex, 7);
    // An empty event list is expected to carry EventCheckOf(0).
    EXPECT_EQ(m.Function.EventCheck, EventCheckOf(0));
}

TEST(MacroName, IsCutToFifteenCodeUnits) {
    TButtonSlot m = NewMacroRecord();
    // Nineteen units are cut to fifteen, and the UTF-16 unit after them (bytes 30 and 31) must be
    // zero.
    SetMacroName(m, u"ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(MacroNameOf(m), u"ABCDEFGHIJKLMNO");
    EXPECT_EQ(m.DialogBytes[30] | m.DialogBytes[31], 0);
    SetMacroName(m, u"\u4E2D\u6587");
    // A name stored as UTF-16 code units reads back as UTF-8 bytes.
    EXPECT_EQ(MacroNameUtf8(m), "\xE4\xB8\xAD\xE6\x96\x87");
}

}  // namespace
}  // namespace quelvard
