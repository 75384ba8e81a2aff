// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/macro_event_item.h"

#include "macros/key_table.h"
#include "macros/slot_encoding.h"

namespace quelvard {

// Data adds 256 for a press. Example: pressing A (code 1) gives 257, and
// EventCodeOfData/EventPressOfData read back 1 and true.
std::optional<MacroEventItem> EventItemOf(std::uint8_t code, bool press) {
    const int data = code + (press ? kEventPressData : 0);
    switch (code) {
    case kMouseLeftCode: return MacroEventItem{"Left", data, press ? kMousePressPicture : kMouseReleasePicture};
    case kMouseRightCode: return MacroEventItem{"Right", data, press ? kMousePressPicture : kMouseReleasePicture};
    case kMouseMiddleCode: return MacroEventItem{"Middle", data, press ? kMousePressPicture : kMouseReleasePicture};
    case kMouseBackwardCode:
        return MacroEventItem{"Backward", data, press ? kMousePressPicture : kMouseReleasePicture};
    case kMouseForwardCode: return MacroEventItem{"Forward", data, press ? kMousePressPicture : kMouseReleasePicture};
    default: break;
    }
    // The Caption views the key table's static names, so it stays valid after this returns.
    const VirtualKey key = VirtualKeyOfCode(code);
    if (!key.Found) return std::nullopt;
    const KeyNameCode named = KeyNameAndCode(key.Key, key.Extended);
    // A code that maps back to an entry with code 0 is treated like an unknown code.
    if (named.Code == 0) return std::nullopt;
    return MacroEventItem{named.Name, data, press ? kKeyPressPicture : kKeyReleasePicture};
}

std::optional<MacroEventItem> EventItemOf(const TButtonFunction& f, int index) {
    // Bounded by both EventCount and the Events array's size, so a count larger than the array
    // cannot index past it.
    if (index < 0 || index >= f.EventCount || index >= static_cast<int>(sizeof f.Events)) return std::nullopt;
    return EventItemOf(f.Events[index], EventIsPress(f, index));
}

}  // namespace quelvard
