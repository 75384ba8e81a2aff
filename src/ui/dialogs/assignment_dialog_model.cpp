// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/assignment_dialog_model.h"

#include <string>
#include <utility>

#include "core/utf_text.h"
#include "macros/number_field.h"
#include "macros/slot_encoding.h"
#include "profiles/button_catalogue.h"
#include "ui/dialogs/assignment_dialog_captions.h"
#include "ui/i18n/accessible_names.h"

namespace quelvard {
namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr std::size_t kMacroNameCut = 15;  // a macro's name in the choice menu and its caption
constexpr int kMouseButtonTexts = 0;       // "LB", "RB", "MB": texts 0, 1, 2
constexpr int kMouseButtonCount = 3;

const char* const kModifierBoxes[] = {"Ctrl", "Shift", "Alt", "Win+"};
const char* const kRepeatModes[] = {"repeat1", "repeat2", "repeat3"};
const char* const kConfirmControls[] = {"OK", "BUTTON_OK"};
const char* const kCancelControls[] = {"Cancel", "BUTTON_CANCEL", "Exit", "BUTTON_EXIT"};

bool Named(std::string_view name, const char* const* names, int count) {
    return TSkin::IndexOfName(name, names, count) >= 0;
}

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

void AssignmentDialogModel::SetCaptions() {
    ShowAssignmentCaptions(*skin_, texts_, mode_, recordText_);
    view_.SetKeyFieldDescription(KeyFieldDescription(texts_.CurrentLanguage()));
}

void AssignmentDialogModel::Ended() {
    // However it ended (OK, Cancel, the main window hiding, the window manager closing it):
    // no hook and no grab stays.
    recorder_.SetKeyHook(false, true);
    if (recorder_.Recording()) recorder_.SetRecording(false, false);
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
