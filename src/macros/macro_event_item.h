// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One event of a macro as the macro manager's event list shows it: its caption (the key's
// name, or the mouse button's), its data (the key code, plus 256 for a press) and its state
// picture. The list's rows are read back into the macro's events by the same rule.

#include <cstdint>
#include <optional>
#include <string_view>

#include "profiles/profile_record.h"

namespace quelvard {

inline constexpr int kEventPressData = 256;  // added to the key code of a press
// The state pictures of the event list (the clock is drawn but used by no event).
enum MacroStatePicture : int {
    kKeyPressPicture = 0,
    kKeyReleasePicture = 1,
    kClockPicture = 2,
    kMousePressPicture = 3,
    kMouseReleasePicture = 4,
    kMacroStatePictureCount = 5,
};
// A recording stops at this many events; so does the event menu offer insertions.
inline constexpr int kMacroEventLimit = 40;
inline constexpr int kMacroEventLimitWithDelays = 39;

struct MacroEventItem {
    std::string_view Caption;
    int Data = 0;
    int StatePicture = 0;
};

// The row of an event, or nothing for a code that is neither a key nor a mouse button.
std::optional<MacroEventItem> EventItemOf(std::uint8_t code, bool press);
// The row of event index of f (index below f's EventCount).
std::optional<MacroEventItem> EventItemOf(const TButtonFunction& f, int index);

// A row's data as the event it stands for.
constexpr std::uint8_t EventCodeOfData(int data) { return static_cast<std::uint8_t>(data & 0xFF); }
constexpr bool EventPressOfData(int data) { return (data & kEventPressData) != 0; }

// The event menu offers recording and inserting only while the list holds fewer events
// than a macro with delays may hold; beyond it only deleting.
constexpr bool EventMenuOffersInsertions(int eventCount) { return eventCount < kMacroEventLimitWithDelays; }

}  // namespace quelvard
