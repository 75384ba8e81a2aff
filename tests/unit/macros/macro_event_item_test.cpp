// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "macros/key_table.h"
#include "macros/macro_event_item.h"
#include "macros/slot_encoding.h"

namespace quelvard {
namespace {

// For a press, Data is the code plus 256; for a release, it is the bare code. A release of keypad
// Enter (108) gives 108, and its press would give 364. The picture depends on whether the code is
// a key or a mouse button, and on press or release.
TEST(MacroEventItemTest, KeysAndMouseButtonsGetTheirNameDataAndStatePicture) {
    const std::uint8_t a = KeyNameAndCode('A', false).Code;
    const std::uint8_t rightCtrl = KeyNameAndCode(0xA3, true).Code;
    struct Case {
        std::uint8_t code;
        bool press;
        const char* caption;
        int data, picture;
    };
    const Case cases[] = {
        {a, true, "A", a + 256, kKeyPressPicture},
        {a, false, "A", a, kKeyReleasePicture},
        {rightCtrl, true, "R-CTRL", rightCtrl + 256, kKeyPressPicture},
        {108, false, "NPAD Enter", 108, kKeyReleasePicture},
        {kMouseLeftCode, true, "Left", kMouseLeftCode + 256, kMousePressPicture},
        {kMouseRightCode, false, "Right", kMouseRightCode, kMouseReleasePicture},
        {kMouseMiddleCode, true, "Middle", kMouseMiddleCode + 256, kMousePressPicture},
        {kMouseBackwardCode, true, "Backward", kMouseBackwardCode + 256, kMousePressPicture},
        {kMouseForwardCode, false, "Forward", kMouseForwardCode, kMouseReleasePicture},
    };
    for (const Case& c : cases) {
        const std::optional<MacroEventItem> item = EventItemOf(c.code, c.press);
        ASSERT_TRUE(item.has_value()) << int(c.code);
        EXPECT_EQ(item->Caption, c.caption) << int(c.code);
        EXPECT_EQ(item->Data, c.data) << int(c.code);
        EXPECT_EQ(item->StatePicture, c.picture) << int(c.code);
        // EventCodeOfData and EventPressOfData undo that encoding, so each row gives back the code
        // and press flag it was built from.
        EXPECT_EQ(EventCodeOfData(item->Data), c.code);
        EXPECT_EQ(EventPressOfData(item->Data), c.press);
    }
}

// Codes that name neither a table key nor a mouse button, here 0, 140, 200 and 255, give an empty
// optional.
TEST(MacroEventItemTest, ACodeThatIsNeitherKeyNorMouseButtonGetsNoRow) {
    for (const int code : {0, 140, 200, 255}) EXPECT_FALSE(EventItemOf(static_cast<std::uint8_t>(code), true)) << code;
}

// Starts from a new macro's function with its events cleared, so the two added events are at
// indexes 0 and 1.
TEST(MacroEventItemTest, EventsOfAFunctionAreReadWithinItsCount) {
    TButtonFunction f = NewMacroRecord().Function;
    ClearEvents(f);
    AddEvent(f, kMouseLeftCode, true);
    AddEvent(f, kMouseLeftCode, false);
    // Index 1 is the second event, the release, so it gets the mouse-release picture.
    EXPECT_EQ(EventItemOf(f, 1)->StatePicture, kMouseReleasePicture);
    EXPECT_FALSE(EventItemOf(f, 2));   // beyond EventCount
    EXPECT_FALSE(EventItemOf(f, -1));
    f.EventCount = 200;                // a damaged count stops at the 40 events there are
    EXPECT_FALSE(EventItemOf(f, 40));
}

// The threshold sits between 38 and 39 events: counts from 0 to 38 offer insertions, while 39 and
// 40 do not.
TEST(MacroEventItemTest, TheEventMenuOffersInsertionsBelowThirtyNineEvents) {
    EXPECT_TRUE(EventMenuOffersInsertions(0));
    EXPECT_TRUE(EventMenuOffersInsertions(38));
    EXPECT_FALSE(EventMenuOffersInsertions(39));
    EXPECT_FALSE(EventMenuOffersInsertions(40));
}

}  // namespace
}  // namespace quelvard
