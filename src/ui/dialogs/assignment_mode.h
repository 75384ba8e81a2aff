// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five modes of the button assignment dialog, and what each one does at its opening.

#include <optional>

namespace quelvard {

enum class AssignmentMode {
    ComboKey,          // a key with modifiers
    MouseClickRepeat,  // a mouse button clicked again and again
    KeyboardRepeat,    // a keyboard key pressed again and again
    MacroManager,      // the macro library's editor
    MacroChoice,       // a macro of the library, with its repeat mode
};

// The mode of the main window's mode number (0..4, the order above), or nothing. The one
// place where a mode is a number.
constexpr std::optional<AssignmentMode> AssignmentModeOf(int number) {
    if (number < 0 || number > static_cast<int>(AssignmentMode::MacroChoice)) return std::nullopt;
    return static_cast<AssignmentMode>(number);
}

// The key field captures a key at the opening (the keyboard hook is wanted).
constexpr bool CapturesKey(AssignmentMode mode) {
    return mode == AssignmentMode::ComboKey || mode == AssignmentMode::KeyboardRepeat;
}

// The mode reads the macro library at its opening.
constexpr bool UsesMacroLibrary(AssignmentMode mode) {
    return mode == AssignmentMode::MacroManager || mode == AssignmentMode::MacroChoice;
}

}  // namespace quelvard
