// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/slot_encoding.h"

#include <cstring>

#include "profiles/button_catalogue.h"
#include "core/utf_text.h"

namespace quelvard {

void ClearEvents(TButtonFunction& f) {
    // Everything from Button to the end of the struct is zeroed; the bytes before Button keep
    // their values.
    std::memset(&f.Button, 0, sizeof(TButtonFunction) - offsetof(TButtonFunction, Button));
}

// Event n's press flag is bit n%8 of PressMask byte n/8. For n=10 that is byte 1, mask 0x04. A
// release clears the bit, so bits left from earlier contents never read as a press.
void AddEvent(TButtonFunction& f, std::uint8_t code, bool press) {
    const int n = f.EventCount;
    if (n >= kMaxEvents) return;
    f.Events[n] = code;
    const auto bit = static_cast<std::uint8_t>(1u << (n % 8));
    if (press) {
        f.PressMask[n / 8] |= bit;
    } else {
        f.PressMask[n / 8] &= static_cast<std::uint8_t>(~bit);
    }
    f.EventCount = static_cast<std::uint8_t>(n + 1);
}

bool EventIsPress(const TButtonFunction& f, int index) {
    // Only the kMaxEvents bound is checked, not EventCount, so an index past the list reads
    // whatever bit is stored there.
    if (index < 0 || index >= kMaxEvents) return false;
    return (f.PressMask[index / 8] >> (index % 8)) & 1;
}

TButtonSlot NewMacroRecord() {
    TButtonSlot slot;
    // Every field and padding byte is zeroed before the few nonzero defaults are set.
    std::memset(&slot, 0, sizeof slot);
    slot.Function = CatalogueRecord(MenuItem::MacroManagement);
    slot.RepeatCount = 1;
    slot.DelayOn = 1;
    slot.RepeatMode1 = 1;
    return slot;
}

// With repeat 20, the 20 press and release pairs fill exactly the 40 events AddEvent allows;
// further pairs would be dropped. Repeat 0 leaves the event list as it was.
void EncodeKeyRepeat(TButtonSlot& slot, std::uint8_t key, int repeat) {
    slot.RepeatCount = static_cast<std::uint8_t>(repeat);
    if (repeat == 0) {
        slot.Function.KeyCode = key;
        return;
    }
    slot.Function.KeyCode = 0;
    ClearEvents(slot.Function);
    for (int i = 0; i < repeat; ++i) {
        AddEvent(slot.Function, key, true);
        AddEvent(slot.Function, key, false);
    }
}

void EncodeMouseClickRepeat(TButtonSlot& slot, std::uint8_t button, int repeat) {
    EncodeKeyRepeat(slot, button, repeat);
}

// With Ctrl and Alt checked and key K, the list is 127 down, 131 down, K down, K up, 131 up, 127
// up: six events. A key of 0 gives the modifier presses and releases only.
void EncodeComboKey(TButtonSlot& slot, const ComboInput& in) {
    slot.Combo.ComboNone = in.None ? 1 : 0;
    if (!in.None) {
        slot.Combo.ComboCtrl = in.Ctrl ? 1 : 0;
        slot.Combo.ComboShift = in.Shift ? 1 : 0;
        slot.Combo.ComboAlt = in.Alt ? 1 : 0;
        slot.Combo.ComboWin = in.Win ? 1 : 0;
    }
    const bool ctrl = !in.None && in.Ctrl, shift = !in.None && in.Shift, alt = !in.None && in.Alt,
               win = !in.None && in.Win;
    TButtonFunction& f = slot.Function;
    ClearEvents(f);
    if (ctrl) AddEvent(f, 127, true);
    if (shift) AddEvent(f, 129, true);
    if (alt) AddEvent(f, 131, true);
    if (win) AddEvent(f, 133, true);
    if (in.Key != 0) {
        AddEvent(f, in.Key, true);
        AddEvent(f, in.Key, false);
    }
    if (win) AddEvent(f, 133, false);
    if (alt) AddEvent(f, 131, false);
    if (shift) AddEvent(f, 129, false);
    if (ctrl) AddEvent(f, 127, false);
}

std::u16string MacroNameOf(const TButtonSlot& slot) { return ReadUtf16Field(slot.MacroName, 16); }

void SetMacroName(TButtonSlot& slot, const std::u16string& name) {
    // 15 code units leave room for a terminating zero in the 16-unit field.
    WriteUtf16Field(slot.MacroName, 16, std::u16string_view(name).substr(0, 15));
}

std::string MacroNameUtf8(const TButtonSlot& slot) { return Utf16ToUtf8(MacroNameOf(slot)); }

}  // namespace quelvard
