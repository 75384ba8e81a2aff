// SPDX-License-Identifier: GPL-3.0-or-later
// The assignment dialog's working slot: what its fields and controls show of it by the kind
// of its function (FieldsOfSlot), and what they store back at OK (StoreWorkingSlot).

#include <optional>
#include <string>
#include <utility>

#include "core/utf_text.h"
#include "macros/number_field.h"
#include "macros/working_slot_fields.h"
#include "profiles/button_catalogue.h"
#include "ui/dialogs/assignment_dialog_model.h"

namespace quelvard {
namespace {

constexpr int kMouseButtonTexts = 0;  // "LB", "RB", "MB": texts 0, 1, 2

std::u16string NumberText(int number) { return Utf8ToUtf16(std::to_string(number)); }

}  // namespace

void AssignmentDialogModel::ShowWorkingSlot(bool refreshSettings) {
    const TButtonSlot& slot = library_.WorkingSlot;
    const WorkingSlotFields fields = FieldsOfSlot(slot);
    const auto setNumber = [this](DialogField field, std::optional<int> number) {
        view_.SetFieldText(field, number ? NumberText(*number) : std::u16string());
    };
    switch (KindOf(slot.Function)) {
    case FunctionKind::ComboKey:
        view_.SetFieldText(DialogField::Key, Utf8ToUtf16(fields.KeyName));
        keyCode_ = fields.KeyCode;
        if (skin_) {
            skin_->SetControlChecked("None", fields.None);
            for (const auto& [name, on] : {std::pair{"Ctrl", fields.Ctrl}, std::pair{"Shift", fields.Shift},
                                           std::pair{"Alt", fields.Alt}, std::pair{"Win+", fields.Win}}) {
                skin_->SetControlEnabled(name, fields.ModifiersEnabled);
                skin_->SetControlChecked(name, on);
            }
        }
        break;
    case FunctionKind::KeyboardRepeat:
        view_.SetFieldText(DialogField::Key, Utf8ToUtf16(fields.KeyName));
        keyCode_ = fields.KeyCode;
        setNumber(DialogField::Repeat, fields.Repeat);
        // On purpose the speed field shows 0, below its range: the range holds only what
        // the user types (OnNumberEdited), and the speed is stored nowhere.
        view_.SetFieldText(DialogField::Speed, NumberText(fields.Speed));
        break;
    case FunctionKind::MouseClickRepeat:
        choiceTag_ = fields.MouseButton;
        view_.SetFieldText(DialogField::Speed, NumberText(fields.Speed));  // 0 on purpose, as for a key
        setNumber(DialogField::Repeat, fields.Repeat);
        if (skin_) skin_->SetControlCaption("btn", texts_.LocalText(kMouseButtonTexts + choiceTag_));
        break;
    case FunctionKind::Macro:
        events_.Fill(slot.Function);
        if (refreshSettings) {
            view_.SetFieldText(DialogField::Repeat, NumberText(slot.RepeatCount == 0 ? 1 : slot.RepeatCount));
            if (skin_) {
                skin_->SetControlChecked("BUTTON_Delay_ON_OFF", slot.DelayOn != 0);
                skin_->SetControlChecked("repeat2", slot.RepeatMode2 != 0);
                skin_->SetControlChecked("repeat1", slot.RepeatMode1 != 0);
                skin_->SetControlChecked("repeat3", slot.RepeatMode3 != 0);
            }
        }
        break;
    default:
        break;
    }
    ShowSkin();
}

// The macro manager writes the library file at its OK (ConfirmMacroManager); here a macro
// is stored in memory only.
bool AssignmentDialogModel::StoreWorkingSlot() {
    TButtonSlot& slot = library_.WorkingSlot;
    const FunctionKind kind = KindOf(slot.Function);
    if (kind == FunctionKind::Macro) return StoreMacroEvents();
    WorkingSlotFields fields = FieldsOfSlot(slot);
    fields.KeyCode = static_cast<std::uint8_t>(keyCode_);
    fields.MouseButton = choiceTag_;
    fields.Repeat = FieldNumber(Utf16ToUtf8(view_.FieldText(DialogField::Repeat)));
    if (kind == FunctionKind::ComboKey && skin_ && !skin_->GetControlChecked("None")) {
        fields.None = false;
        fields.Ctrl = skin_->GetControlChecked("Ctrl");
        fields.Shift = skin_->GetControlChecked("Shift");
        fields.Alt = skin_->GetControlChecked("Alt");
        fields.Win = skin_->GetControlChecked("Win+");
    } else if (kind == FunctionKind::ComboKey && skin_) {
        fields.None = true;
    }
    return quelvard::StoreWorkingSlot(slot, fields);
}

}  // namespace quelvard
