// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the assignment dialog's fields show for a button slot, and what they store into it,
// for the combination key (kind 2), the keyboard-key repeat (kind 3), the mouse-click
// repeat (kind 9) and the macro's settings (kind 7). The dialog window fills its controls
// from WorkingSlotFields and hands them back to StoreWorkingSlot; the Button page describes
// an assignment from the same fields.

#include <cstdint>
#include <optional>
#include <string_view>

#include "profiles/profile_record.h"

namespace quelvard {

struct WorkingSlotFields {
    // The key field: the key's name and key code (empty and 0: no key).
    std::string_view KeyName;
    std::uint8_t KeyCode = 0;
    // The repeat field (empty: nothing typed) and the speed field (shown, never stored).
    std::optional<int> Repeat;
    int Speed = 0;
    // Combination key: the check boxes, and whether the four modifiers can be used
    // ("None" unchecked).
    bool None = false, Ctrl = false, Shift = false, Alt = false, Win = false;
    bool ModifiersEnabled = true;
    // Mouse-click repeat: the chosen button, 0 left, 1 right, 2 middle.
    int MouseButton = 0;
    // Macro: the delay toggle and the three repeat modes.
    bool DelayOn = false, RepeatMode1 = false, RepeatMode2 = false, RepeatMode3 = false;
};

// The fields as the dialog shows the slot, by the kind of its function. Any other kind
// gives the default fields.
WorkingSlotFields FieldsOfSlot(const TButtonSlot& slot);

// The fields encoded into the slot by the kind of its function. False (the slot is
// unchanged) for a keyboard-key repeat without a key, a combination without a key and
// without a modifier, and any kind the fields do not store. The repeat is held to 0..20;
// an empty repeat field counts as 0.
bool StoreWorkingSlot(TButtonSlot& slot, const WorkingSlotFields& fields);

}  // namespace quelvard
