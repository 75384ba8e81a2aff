// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/key_sequence_text.h"

#include "core/utf_text.h"
#include "macros/slot_encoding.h"
#include "macros/working_slot_fields.h"
#include "profiles/button_catalogue.h"

namespace quelvard {

namespace {
// The mouse button's own text index comes first and this text is appended to it, so one mode 1
// caption is two localised texts joined.
constexpr int kClickText = 3;  // " Click", after "LB", "RB" or "MB" (texts 0, 1, 2)
}

std::u16string KeySequenceText(const TButtonSlot& slot, int mode, const Localisation& texts) {
    // Modes 3 and 4 give the macro's name cut to at most 15 UTF-16 units; a shorter name comes
    // back whole.
    if (mode == 3 || mode == 4) return MacroNameOf(slot).substr(0, 15);
    const WorkingSlotFields fields = FieldsOfSlot(slot);
    std::u16string text;
    switch (mode) {
    case 0:
        // The modifiers are skipped when None is set. Otherwise they join in the fixed order Ctrl,
        // Shift, Alt, Win: Ctrl and Alt with key "A" give "Ctrl+Alt+A".
        if (!fields.None) {
            for (const auto& [on, name] : {std::pair{fields.Ctrl, u"Ctrl"}, std::pair{fields.Shift, u"Shift"},
                                           std::pair{fields.Alt, u"Alt"}, std::pair{fields.Win, u"Win"}}) {
                if (!on) continue;
                if (!text.empty()) text += u'+';
                text += name;
            }
        }
        if (!fields.KeyName.empty()) {
            // A '+' goes in only after something, so a lone key gives "A", and no modifiers with
            // no key gives an empty text.
            if (!text.empty()) text += u'+';
            text += Utf8ToUtf16(fields.KeyName);
        }
        return text;
    case 1:
        return texts.LocalText(fields.MouseButton) + texts.LocalText(kClickText);
    case 2:
        return Utf8ToUtf16(fields.KeyName);
    default:
        // Any other mode gives the empty text.
        return text;
    }
}

std::u16string ButtonCaption(const TButtonSlot& slot, const Localisation& texts) {
    // Each dialog kind maps to its mode: combination key 0, keyboard repeat 2, macro 4,
    // mouse-click repeat 1.
    switch (KindOf(slot.Function)) {
    case FunctionKind::ComboKey: return KeySequenceText(slot, 0, texts);
    case FunctionKind::KeyboardRepeat: return KeySequenceText(slot, 2, texts);
    case FunctionKind::Macro: return KeySequenceText(slot, 4, texts);
    case FunctionKind::MouseClickRepeat: return KeySequenceText(slot, 1, texts);
    default: return texts.LocalText(slot.Function.NameIndex);
    }
}

}  // namespace quelvard
