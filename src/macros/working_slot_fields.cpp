// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/working_slot_fields.h"

#include <algorithm>

#include "macros/key_table.h"
#include "macros/slot_encoding.h"
#include "profiles/button_catalogue.h"

namespace quelvard {

namespace {
// The repeat limit for key and mouse repeats; 20 press and release pairs make exactly 40 events.
constexpr int kMaxRepeat = 20;

// The key field for a key code: its name and code, or nothing for a code that is no key.
void ShowKey(WorkingSlotFields& fields, std::uint8_t code) {
    // A code of 0, or one the key table does not know, leaves KeyName and KeyCode at their
    // defaults.
    const VirtualKey key = VirtualKeyOfCode(code);
    if (code == 0 || !key.Found) return;
    const KeyNameCode named = KeyNameAndCode(key.Key, key.Extended);
    fields.KeyName = named.Name;
    fields.KeyCode = named.Code;
}

// An empty repeat field counts as 0; any value is then held to 0..20.
int RepeatOf(const WorkingSlotFields& fields) { return std::clamp(fields.Repeat.value_or(0), 0, kMaxRepeat); }
}  // namespace

WorkingSlotFields FieldsOfSlot(const TButtonSlot& slot) {
    WorkingSlotFields fields;
    const TButtonFunction& f = slot.Function;
    switch (KindOf(f)) {
    case FunctionKind::ComboKey: {
        const TComboFlags& combo = slot.Combo;
        // The key follows the presses of the checked modifiers; a list of modifiers only
        // (a press and a release each) has none.
        const int modifiers = (combo.ComboCtrl != 0) + (combo.ComboShift != 0) + (combo.ComboAlt != 0) + (combo.ComboWin != 0);
        // The key's event follows the presses of the checked modifiers, or comes first with None.
        // With Ctrl and Alt checked, the key is Events[2]. A list of exactly 2*modifiers events
        // holds modifiers only, so no key is shown. The keyEvent < EventCount test keeps the read
        // inside the list.
        const int keyEvent = combo.ComboNone != 0 ? 0 : modifiers;
        if (f.EventCount != 0 && (combo.ComboNone != 0 || f.EventCount != 2 * modifiers) && keyEvent < f.EventCount)
            ShowKey(fields, f.Events[keyEvent]);
        fields.None = combo.ComboNone != 0;
        fields.ModifiersEnabled = !fields.None;
        // With None, the modifier boxes stay unchecked whatever the stored bytes hold;
        // EncodeComboKey leaves those bytes unchanged.
        if (!fields.None) {
            fields.Ctrl = combo.ComboCtrl != 0;
            fields.Shift = combo.ComboShift != 0;
            fields.Alt = combo.ComboAlt != 0;
            fields.Win = combo.ComboWin != 0;
        }
        break;
    }
    case FunctionKind::KeyboardRepeat:
        // A nonzero KeyCode is the repeat-0 encoding. Otherwise the first event is the key and
        // RepeatCount is the repeat.
        if (f.KeyCode != 0) {
            ShowKey(fields, f.KeyCode);
            fields.Repeat = 0;
        } else {
            if (f.EventCount > 0) ShowKey(fields, f.Events[0]);
            fields.Repeat = slot.RepeatCount;
        }
        break;
    case FunctionKind::MouseClickRepeat: {
        // The button comes from KeyCode first, then the first event; with neither, the left button
        // is shown.
        const std::uint8_t button = f.KeyCode != 0 ? f.KeyCode : f.EventCount > 0 ? f.Events[0] : kMouseLeftCode;
        fields.MouseButton = button == kMouseRightCode ? 1 : button == kMouseMiddleCode ? 2 : 0;
        fields.Repeat = f.EventCount > 0 ? slot.RepeatCount : 0;
        break;
    }
    case FunctionKind::Macro:
        // A stored repeat of 0 shows as 1, the lowest macro repeat.
        fields.Repeat = slot.RepeatCount == 0 ? 1 : slot.RepeatCount;
        fields.DelayOn = slot.DelayOn != 0;
        fields.RepeatMode1 = slot.RepeatMode1 != 0;
        fields.RepeatMode2 = slot.RepeatMode2 != 0;
        fields.RepeatMode3 = slot.RepeatMode3 != 0;
        break;
    default:
        break;
    }
    return fields;
}

bool StoreWorkingSlot(TButtonSlot& slot, const WorkingSlotFields& fields) {
    switch (KindOf(slot.Function)) {
    case FunctionKind::MouseClickRepeat: {
        const std::uint8_t button = fields.MouseButton == 1   ? kMouseRightCode
                                    : fields.MouseButton == 2 ? kMouseMiddleCode
                                                              : kMouseLeftCode;
        // A mouse-click repeat is always stored, repeat 0 included, since a button is always
        // chosen.
        EncodeMouseClickRepeat(slot, button, RepeatOf(fields));
        return true;
    }
    case FunctionKind::KeyboardRepeat:
        if (fields.KeyCode == 0) return false;
        EncodeKeyRepeat(slot, fields.KeyCode, RepeatOf(fields));
        return true;
    case FunctionKind::ComboKey: {
        ComboInput input;
        input.None = fields.None;
        input.Key = fields.KeyCode;
        // With None, the modifiers are left out before the test below, so None with no key stores
        // nothing.
        if (!fields.None) {
            input.Ctrl = fields.Ctrl;
            input.Shift = fields.Shift;
            input.Alt = fields.Alt;
            input.Win = fields.Win;
        }
        const bool modifier = input.Ctrl || input.Shift || input.Alt || input.Win;
        if (input.Key == 0 && !modifier) return false;
        EncodeComboKey(slot, input);
        return true;
    }
    default:
        // Macro settings and every other kind are not stored here; the slot stays unchanged.
        return false;
    }
}

}  // namespace quelvard
