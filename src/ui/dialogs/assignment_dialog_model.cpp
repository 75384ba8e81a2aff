// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/assignment_dialog_model.h"

#include <string>
#include <utility>

#include "core/utf_text.h"
#include "macros/number_field.h"
#include "macros/slot_encoding.h"
#include "macros/working_slot_fields.h"
#include "profiles/button_catalogue.h"
#include "ui/i18n/accessible_names.h"

namespace quelvard {
namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kKeep = -1;             // SetControlText: the control keeps its colour
constexpr int kTitleBlue = 0xFF6400;  // red 0, green 100, blue 255
constexpr int kAlignLeft = -1, kAlignCentre = 0, kAlignRight = 1;
constexpr std::size_t kMacroNameCut = 15;  // a macro's name in the choice menu and its caption
constexpr int kMouseButtonTexts = 0;       // "LB", "RB", "MB": texts 0, 1, 2
constexpr int kMouseButtonCount = 3;

// The title of each mode, in the order of AssignmentMode.
constexpr int kModeTitles[] = {19, 18, 17, 54, 55};

struct CaptionRow {
    const char* Control;
    int Text;  // -1: the mode's title
    int Align;
    int FontSize;
    int Color;
    bool Disabled;
    bool WordWrap;
};
constexpr CaptionRow kCaptions[] = {
    {"Caption Title", -1, kAlignCentre, 14, kTitleBlue, true, false},
    {"Caption Single Key", 107, kAlignLeft, 8, kKeep, true, false},
    {"Caption Macro Select", 108, kAlignCentre, 8, kKeep, true, false},
    {"Caption Key Sequence", 109, kAlignCentre, 8, kKeep, true, false},
    {"Btn Caption", 137, kAlignRight, 8, kWhite, true, false},
    {"Repeat Caption", 138, kAlignRight, 8, kWhite, true, false},
    {"Repeat Hint Caption", 139, kAlignCentre, 8, kWhite, true, true},
    {"OK", 85, kAlignCentre, 10, kWhite, false, false},
    {"BUTTON_OK", 85, kAlignCentre, 10, kWhite, false, false},
    {"Cancel", 86, kAlignCentre, 10, kWhite, false, false},
    {"BUTTON_CANCEL", 86, kAlignCentre, 10, kWhite, false, false},
    {"BUTTON_New", 72, kAlignCentre, 10, kWhite, false, false},
    {"BUTTON_Delete", 73, kAlignCentre, 10, kWhite, false, false},
};

const char* const kModifierBoxes[] = {"Ctrl", "Shift", "Alt", "Win+"};
const char* const kRepeatModes[] = {"repeat1", "repeat2", "repeat3"};
const char* const kConfirmControls[] = {"OK", "BUTTON_OK"};
const char* const kCancelControls[] = {"Cancel", "BUTTON_CANCEL", "Exit", "BUTTON_EXIT"};

bool Named(std::string_view name, const char* const* names, int count) {
    return TSkin::IndexOfName(name, names, count) >= 0;
}

std::u16string NumberText(int number) { return Utf8ToUtf16(std::to_string(number)); }

// Every `from` in text replaced by `to`, left to right.
std::u16string Replaced(std::u16string text, std::u16string_view from, std::u16string_view to) {
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

AssignmentDialogModel::AssignmentDialogModel(AssignmentDialogView& view, MacroEventList& events,
                                             MacroLibrary& library, KeyboardHook& hook, const Localisation& texts,
                                             MessageBoxes& messages)
    : view_(view), events_(events), library_(library), texts_(texts), messages_(messages),
      recorder_(hook, *this, events) {}

AssignmentDialogModel::~AssignmentDialogModel() = default;

void AssignmentDialogModel::Begin(AssignmentMode mode, const TButtonSlot& slot) {
    library_.WorkingSlot = slot;
    mode_ = mode;
    choiceTag_ = 0;
    keyCode_ = 0;
    BuildChoiceMenu();
    recorder_.SetRecording(false, false);
}

// The items keep a macro's '&' as "&&", as the menu shows it (a single '&' marks a key).
void AssignmentDialogModel::BuildChoiceMenu() {
    choiceItems_.clear();
    if (mode_ == AssignmentMode::MouseClickRepeat) {
        for (int tag = 0; tag < kMouseButtonCount; ++tag) choiceItems_.push_back(texts_.LocalText(kMouseButtonTexts + tag));
    } else if (mode_ == AssignmentMode::MacroChoice) {
        // An unreadable library is emptied and rewritten; a failed rewrite is left quiet,
        // as every write-back of a damaged file is.
        static_cast<void>(library_.LoadMacroLibrary(false));
        for (int index = 0; index < library_.MacroCount(); ++index)
            choiceItems_.push_back(Replaced(MacroNameOf(library_.Macro(index)).substr(0, kMacroNameCut), u"&", u"&&"));
    }
    view_.SetChoiceItems(choiceItems_);
}

void AssignmentDialogModel::PlaceField(DialogField field, std::string_view control) {
    TSkinButton* c = skin_->FindControl(control);
    if (c == nullptr) {
        view_.HideField(field);
        return;
    }
    skin_->SetPictureSlot(control);  // the skin no longer draws or hit-tests it
    // Only a control that a field lies on takes the field's colours, first made white on
    // black: "btn" of the mouse-click dialog, which the key field does not cover, keeps
    // its own caption colour.
    skin_->SetControlColors(control, kWhite, 0, false);
    view_.PlaceField(field, c->Area.Rect, c->BackColor, c->TextColor);
}

void AssignmentDialogModel::SetUpMode() {
    switch (mode_) {
    case AssignmentMode::ComboKey:
        skin_->SetControlGroup("None", -1);
        skin_->SetControlsGroup(kModifierBoxes, 4, -1);
        PlaceField(DialogField::Key, "Single Key");
        break;
    case AssignmentMode::MouseClickRepeat:
        PlaceField(DialogField::Speed, "speed");
        PlaceField(DialogField::Repeat, "times");
        break;
    case AssignmentMode::KeyboardRepeat:
        PlaceField(DialogField::Key, "btn");
        PlaceField(DialogField::Speed, "speed");
        PlaceField(DialogField::Repeat, "times");
        break;
    case AssignmentMode::MacroManager:
        SetUpMacroManager();
        break;
    case AssignmentMode::MacroChoice:
        skin_->SetControlsGroup(kRepeatModes, 3, 0);
        break;
    }
    for (const DialogField field : {DialogField::Speed, DialogField::Repeat})
        view_.SetFieldReadOnly(field, !view_.FieldPlaced(field));
}

void AssignmentDialogModel::Opened() {
    recorder_.SetKeyHook(false, true);
    if (UsesMacroLibrary(mode_)) {
        // As at the choice menu: a damaged library is emptied, its rewrite left quiet.
        static_cast<void>(library_.LoadMacroLibrary(true));
        const int found = library_.FindMacroByName(MacroNameOf(library_.WorkingSlot));
        skin_->SetControlCaption(
            "Macro", found >= 0 ? library_.ListItems()[static_cast<std::size_t>(found)].substr(0, kMacroNameCut)
                                : std::u16string());
        skin_->ShowBuffer(false);
        SelectMacro(found);
        skin_->SetControlEnabled("BUTTON_New", library_.MacroCount() < kMaxMacros);
    }
    ShowWorkingSlot(true);
    if (CapturesKey(mode_)) {
        recorder_.SetKeyHook(true, true);
        if (view_.FieldPlaced(DialogField::Key)) {
            view_.FocusField(DialogField::Key);
            keyFieldArmed_ = true;
        }
    }
    SetCaptions();
    skin_->RedrawAll();
}

void AssignmentDialogModel::Ended() {
    // However it ended (OK, Cancel, the main window hiding, the window manager closing it):
    // no hook and no grab stays.
    recorder_.SetKeyHook(false, true);
    if (recorder_.Recording()) recorder_.SetRecording(false, false);
}

void AssignmentDialogModel::SetCaptions() {
    for (const CaptionRow& row : kCaptions) {
        const std::u16string text =
            texts_.LocalText(row.Text < 0 ? kModeTitles[static_cast<int>(mode_)] : row.Text);
        skin_->SetControlText(row.Control, text, row.Align, row.FontSize, row.Color, row.Disabled, row.WordWrap,
                              TRect{});
    }
    skin_->SetControlText("BUTTON_Start_Record", recordText_, kAlignCentre, 10, kWhite, false, false, TRect{});
    view_.SetKeyFieldDescription(KeyFieldDescription(texts_.CurrentLanguage()));
}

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

void AssignmentDialogModel::CloseDialog(int result) {
    if (!skin_ || !view_.WindowShown()) return;  // not open, or closed already
    recorder_.SetKeyHook(false, true);
    if (mode_ == AssignmentMode::MacroManager) EnableEditing(true, false);
    view_.EndDialog(result);
}

void AssignmentDialogModel::OnControlEvent(TSkinButton& control) {
    const std::string_view name = control.Name;
    if (Named(name, kConfirmControls, 2)) {
        if (mode_ == AssignmentMode::MacroManager && KindOf(library_.WorkingSlot.Function) == FunctionKind::Macro) {
            if (const int result = ConfirmMacroManager(); result != 0) CloseDialog(result);
            return;
        }
        CloseDialog(StoreWorkingSlot() ? kDialogConfirmed : kDialogCancelled);
        return;
    }
    if (Named(name, kCancelControls, 4)) {
        CloseDialog(kDialogCancelled);
        return;
    }
    TButtonSlot& slot = library_.WorkingSlot;
    switch (mode_) {
    case AssignmentMode::ComboKey:
        if (name == "Ctrl") slot.Combo.ComboCtrl = control.Checked ? 1 : 0;
        if (name == "Shift") slot.Combo.ComboShift = control.Checked ? 1 : 0;
        if (name == "Alt") slot.Combo.ComboAlt = control.Checked ? 1 : 0;
        if (name == "Win+") slot.Combo.ComboWin = control.Checked ? 1 : 0;
        if (name == "None") {
            slot.Combo.ComboNone = control.Checked ? 1 : 0;
            const std::uint8_t bytes[] = {slot.Combo.ComboCtrl, slot.Combo.ComboShift, slot.Combo.ComboAlt,
                                          slot.Combo.ComboWin};
            for (int i = 0; i < 4; ++i) {
                skin_->SetControlEnabled(kModifierBoxes[i], !control.Checked);
                skin_->SetControlChecked(kModifierBoxes[i], !control.Checked && bytes[i] != 0);
            }
        }
        break;
    case AssignmentMode::MouseClickRepeat:
        if (name == "btn" && !choiceItems_.empty()) OnChoiceMenuClick(view_.OpenChoiceMenu(control));
        break;
    case AssignmentMode::MacroChoice:
        if (name == "Macro") {
            if (!choiceItems_.empty()) OnChoiceMenuClick(view_.OpenChoiceMenu(control));
        } else if (const int index = TSkin::IndexOfName(name, kRepeatModes, 3); index >= 0) {
            slot.RepeatMode1 = index == 0 ? 1 : 0;
            slot.RepeatMode2 = index == 1 ? 1 : 0;
            slot.RepeatMode3 = index == 2 ? 1 : 0;
        }
        break;
    case AssignmentMode::MacroManager:
        MacroManagerEvent(control);
        break;
    case AssignmentMode::KeyboardRepeat:
        break;
    }
}

void AssignmentDialogModel::OnChoiceMenuClick(int item) {
    if (!skin_ || item < 0 || item >= static_cast<int>(choiceItems_.size())) return;
    choiceTag_ = item;
    const std::u16string caption = Replaced(choiceItems_[static_cast<std::size_t>(item)], u"&&", u"&");
    if (mode_ == AssignmentMode::MouseClickRepeat) {
        skin_->SetControlCaption("btn", caption);
        ShowSkin();
    } else if (mode_ == AssignmentMode::MacroChoice) {
        skin_->SetControlCaption("Macro", caption);
        ShowSkin();
        SelectMacro(choiceTag_);
    }
}

// Runs for the user's edits only, not for what ShowWorkingSlot shows: so the speed field's
// 0 stays until the user types into it, on purpose.
void AssignmentDialogModel::OnNumberEdited(DialogField field) {
    const NumberRange range = field == DialogField::Speed                ? kSpeedRange
                              : mode_ == AssignmentMode::MacroManager ? kMacroRepeatRange
                                                                       : kRepeatRange;
    const std::u16string text = view_.FieldText(field);
    const std::u16string held = Utf8ToUtf16(NumberFieldText(Utf16ToUtf8(text), range));
    if (held != text) view_.SetFieldText(field, held);
}

bool AssignmentDialogModel::TakesSkinKey(SkinKey key) const {
    // Escape on the skin never ends the macro manager either (EscapeReachedWindow).
    return key == SkinKey::Escape && mode_ == AssignmentMode::MacroManager;
}

void AssignmentDialogModel::EscapeReachedWindow() {
    // Escape never ends the macro manager (its edits would be lost), nor a dialog that
    // captures a key or records (there it is a key like any other); elsewhere it cancels
    // as the Cancel control does.
    if (mode_ != AssignmentMode::MacroManager && !recorder_.Recording() && !KeyFieldCapturing())
        CloseDialog(kDialogCancelled);
}

void AssignmentDialogModel::ShowSkin() {
    if (skin_) skin_->ShowBuffer(false);
}

// RecorderHost: the key field.

bool AssignmentDialogModel::DialogActive() const { return view_.WindowShown() && view_.WindowActive(); }

bool AssignmentDialogModel::KeyFieldCapturing() const { return keyFieldArmed_ && view_.KeyFieldFocused(); }

void AssignmentDialogModel::SetKeyField(std::string_view name, std::uint8_t code) {
    view_.SetFieldText(DialogField::Key, Utf8ToUtf16(name));
    keyCode_ = code;
    // One key: the field lets the keyboard go to OK, where Enter confirms and Tab and
    // Escape act on the dialog again.
    keyFieldArmed_ = false;
    for (const char* ok : kConfirmControls)
        if (skin_ && skin_->FocusControl(ok)) break;
}

bool AssignmentDialogModel::DelayOn() const { return library_.WorkingSlot.DelayOn == 1; }

}  // namespace quelvard
