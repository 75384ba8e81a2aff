// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The event list of a button function and what the assignment dialogs store in a slot.

#include <cstdint>
#include <string>

#include "profiles/profile_record.h"

namespace quelvard {

// Button, EventCount, EventCheck, PressMask and Events (the 48 bytes from offset 3) = 0.
void ClearEvents(TButtonFunction& f);
// Appends one event; nothing when the list already holds 40.
void AddEvent(TButtonFunction& f, std::uint8_t code, bool press);
bool EventIsPress(const TButtonFunction& f, int index);

// A new macro: all zero, the catalogue's macro template as Function, RepeatCount 1,
// DelayOn 1, RepeatMode1 1.
TButtonSlot NewMacroRecord();

// Keyboard-key repeat (kind 3) and mouse-click repeat (kind 9): repeat 0 sets KeyCode and
// leaves the list; otherwise KeyCode 0 and repeat times (press, release).
void EncodeKeyRepeat(TButtonSlot& slot, std::uint8_t key, int repeat);
void EncodeMouseClickRepeat(TButtonSlot& slot, std::uint8_t button, int repeat);

struct ComboInput {
    bool None = false;
    bool Ctrl = false;
    bool Shift = false;
    bool Alt = false;
    bool Win = false;
    std::uint8_t Key = 0;
};
// Combination key (kind 2): the check-box bytes, then presses of the checked modifiers
// (Ctrl, Shift, Alt, Win), press and release of the key, releases in reverse order. With
// None checked no modifier counts and the modifier bytes keep their values.
void EncodeComboKey(TButtonSlot& slot, const ComboInput& input);

// MacroName as UTF-8 (up to its NUL, at most 16 code units).
std::string MacroNameUtf8(const TButtonSlot& slot);
// Sets MacroName to the first 15 code units of name (UTF-16), the rest zero.
void SetMacroName(TButtonSlot& slot, const std::u16string& name);
std::u16string MacroNameOf(const TButtonSlot& slot);

}  // namespace quelvard
