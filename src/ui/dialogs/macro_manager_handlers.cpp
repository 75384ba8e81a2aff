// SPDX-License-Identifier: GPL-3.0-or-later
// The macro manager: the assignment dialog's MacroManager mode. The macro list mirrors the
// library; the event list holds the selected macro's events while they are edited; New,
// the name entry, Delete, recording and the event menu change the library in memory, OK
// writes it to macro.ted, Cancel leaves the file as it was.

#include <optional>
#include <string>
#include <vector>

#include "core/utf_text.h"
#include "macros/macro_event_item.h"
#include "macros/number_field.h"
#include "macros/slot_encoding.h"
#include "ui/dialogs/assignment_dialog_model.h"
#include "ui/dialogs/macro_event_menu.h"

namespace quelvard {
namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kRecordingRed = 0x0000B4;  // red 180, green 0, blue 0
constexpr int kStartRecordingText = 69, kStopRecordingText = 70;
constexpr int kSelectFirstText = 105, kSureToDeleteText = 106;

const char* const kEditingControls[] = {"BUTTON_Delay_ON_OFF", "repeat2", "OK", "BUTTON_OK"};
constexpr const char* kEventListControl = "BUTTON_List_key_sequence";

}  // namespace

void AssignmentDialogModel::SetUpMacroManager() {
    for (const char* toggle : {"BUTTON_Delay_ON_OFF", "BUTTON_LoopTimes_ON_OFF", "BUTTON_Start_Record"})
        skin_->SetControlGroup(toggle, -1);
    skin_->SetControlChecked("BUTTON_LoopTimes_ON_OFF", true);
    // The lists wear their controls' colours: white text on black.
    PlaceField(DialogField::MacroList, "BUTTON_List_MacroName");
    PlaceField(DialogField::EventList, kEventListControl);
    PlaceField(DialogField::Repeat, "Edit_Times");
    view_.SetFieldEnabled(DialogField::MacroList, true);
    view_.SetFieldEnabled(DialogField::EventList, true);
}

void AssignmentDialogModel::MacroManagerEvent(TSkinButton& control) {
    if (control.Name == "BUTTON_New") {
        NewMacro();
    } else if (control.Name == "BUTTON_Delete") {
        DeleteSelectedMacro();
    } else if (control.Name == "BUTTON_Start_Record") {
        StartRecordingFromButton();
    } else if (control.Name == "BUTTON_Delay_ON_OFF") {
        library_.WorkingSlot.DelayOn = control.Checked ? 1 : 0;
    }
}

void AssignmentDialogModel::SelectMacro(int index) {
    library_.SelectMacro(index);
    ShowSelectedMacro();
}

void AssignmentDialogModel::ShowSelectedMacro() {
    const TButtonSlot& slot = library_.WorkingSlot;
    events_.Fill(slot.Function);
    view_.SetFieldText(DialogField::Repeat, Utf8ToUtf16(std::to_string(slot.RepeatCount == 0 ? 1 : slot.RepeatCount)));
    if (!skin_) return;
    skin_->SetControlChecked("BUTTON_Delay_ON_OFF", slot.DelayOn != 0);
    const bool selected = library_.Selection() >= 0;
    skin_->SetControlEnabled("BUTTON_Delete", selected);
    skin_->SetControlEnabled("BUTTON_Delay_ON_OFF", selected);
    view_.SetFieldEnabled(DialogField::Repeat, selected);
    ShowSkin();
}

void AssignmentDialogModel::NewMacro() {
    const int index = library_.AddMacro();
    if (index < 0) return;
    SelectMacro(index);
    EnableEditing(false, true);
    view_.StartNameEntry(index);
}

void AssignmentDialogModel::NameEntryEnded(bool enter, const std::u16string& text) {
    const int index = library_.Selection();
    if (enter && !text.empty()) {
        const int existing = library_.FindMacroByName(text);
        if (existing >= 0) {
            // A name that is taken selects its macro; the new one goes.
            library_.SelectMacro(existing);
            library_.DeleteMacro(index);
        } else {
            static_cast<void>(library_.RenameMacro(index, text));  // a unique, non-empty name
        }
    } else {
        library_.DeleteMacro(index);
    }
    ShowSelectedMacro();
    // The lists come back before the box goes, and the keyboard moves to the macro list
    // (a hidden box that kept the focus would take the next Enter as another name entry).
    EnableEditing(true, true);
    view_.EndNameEntry();
}

void AssignmentDialogModel::DeleteSelectedMacro() {
    const MessageBoxAnswer answer =
        messages_.ShowMessageBox(kQuestionSkin, texts_.LocalText(kSureToDeleteText), u"", u"");
    if (answer != MessageBoxAnswer::Ok || !skin_) return;
    library_.DeleteMacro(library_.Selection());
    ShowSelectedMacro();
    skin_->SetControlEnabled("BUTTON_New", library_.MacroCount() < kMaxMacros);
    ShowSkin();
}

void AssignmentDialogModel::StartRecordingFromButton() {
    const int selection = library_.Selection();
    if (!recorder_.Recording() && (selection < 0 || selection >= view_.MacroListCount() || view_.NameEntryOpen())) {
        skin_->SetControlChecked("BUTTON_Start_Record", false);
        ShowSkin();
        messages_.ShowMessageBox(kNoticeSkin, texts_.LocalText(kSelectFirstText), u"", u"");
        return;
    }
    recorder_.InsertIndex = -1;
    recorder_.SetRecording(!recorder_.Recording(), true);
}

void AssignmentDialogModel::EventMenuAsked() {
    if (mode_ != AssignmentMode::MacroManager || recorder_.Recording() || events_.SelectedIndex() < 0) return;
    EventMenuChosen(view_.OpenEventMenu(EventMenuOffersInsertions(events_.Count())));
}

void AssignmentDialogModel::EventMenuChosen(std::string_view item) {
    const int selected = events_.SelectedIndex();
    if (item.empty() || selected < 0) return;
    if (item == "Delete") {
        events_.RemoveAt(selected);
        return;
    }
    if (item == "StartRecordBefore" || item == "StartRecordAfter") {
        recorder_.InsertIndex = item == "StartRecordBefore" ? selected : selected + 1;
        recorder_.SetRecording(!recorder_.Recording(), true);
        return;
    }
    const std::optional<MouseEventChoice> mouse = MouseEventOfItem(item);
    if (!mouse) return;
    // Before the selected event: a press, a release, or a press and then a release.
    int at = selected;
    for (const bool press : {true, false}) {
        if (press ? !mouse->Press : !mouse->Release) continue;
        if (const std::optional<MacroEventItem> event = EventItemOf(mouse->Code, press))
            events_.Insert(at++, event->Caption, event->Data, event->StatePicture);
    }
}

void AssignmentDialogModel::EnableEditing(bool enabled, bool includeEvents) {
    view_.SetFieldEnabled(DialogField::MacroList, enabled);
    // The event list stays usable while recording (includeEvents false), and rests while a
    // new macro's name is typed.
    view_.SetFieldEnabled(DialogField::EventList, enabled || !includeEvents);
    view_.SetFieldEnabled(DialogField::Repeat, enabled);
    if (!skin_) return;
    skin_->SetControlEnabled("BUTTON_Delete", enabled && library_.Selection() >= 0);
    skin_->SetControlEnabled("BUTTON_New", enabled && library_.MacroCount() < kMaxMacros);
    skin_->SetControlsEnabled(kEditingControls, 4, enabled);
    ShowSkin();
}

bool AssignmentDialogModel::StoreMacroEvents() {
    const int selection = library_.Selection();
    const std::vector<int> data = events_.Data();
    if (static_cast<int>(data.size()) > kMaxEvents || selection < 0) return false;
    TButtonSlot& slot = library_.WorkingSlot;
    ClearEvents(slot.Function);
    for (const int event : data) AddEvent(slot.Function, EventCodeOfData(event), EventPressOfData(event));
    if (mode_ == AssignmentMode::MacroManager) {
        // On purpose the macro manager keeps its repeat field: the number shown (1-255) is
        // stored into the macro's RepeatCount at OK, instead of being shown and dropped.
        const std::optional<int> repeat = FieldNumber(Utf16ToUtf8(view_.FieldText(DialogField::Repeat)));
        if (repeat && *repeat >= 1 && *repeat <= 255) slot.RepeatCount = static_cast<std::uint8_t>(*repeat);
    }
    return library_.StoreMacro(selection);
}

int AssignmentDialogModel::ConfirmMacroManager() {
    const int selection = library_.Selection();
    if (events_.Count() > kMaxEvents || selection < 0) return SaveLibrary() ? kDialogCancelled : 0;
    const TButtonSlot stored = library_.Macro(selection);
    if (!StoreMacroEvents()) return SaveLibrary() ? kDialogCancelled : 0;
    if (SaveLibrary()) return kDialogConfirmed;
    // The file stays as it was, and so does the macro in memory; the dialog stays open
    // with the user's edits.
    const TButtonSlot edited = library_.WorkingSlot;
    library_.WorkingSlot = stored;
    static_cast<void>(library_.StoreMacro(selection));
    library_.WorkingSlot = edited;
    return 0;
}

bool AssignmentDialogModel::SaveLibrary() {
    const SaveResult saved = library_.SaveMacroLibrary();
    if (saved.Ok()) return true;
    view_.ReportFailure(saved.Message());
    return false;
}

// RecorderHost: the record control and the recording's start and end.

void AssignmentDialogModel::ShowRecording(bool on) {
    recordText_ = texts_.LocalText(on ? kStopRecordingText : kStartRecordingText);
    if (!skin_) return;
    skin_->SetControlText("BUTTON_Start_Record", recordText_, 0, 10, on ? kRecordingRed : kWhite, false, false, TRect{});
    skin_->SetControlChecked("BUTTON_Start_Record", on);
    skin_->DrawControl(skin_->FindControl("BUTTON_Start_Record"));
    ShowSkin();
}

void AssignmentDialogModel::RecordingStarted(bool fromRecordButton) {
    if (fromRecordButton) {
        library_.WorkingSlot.Function = NewMacroRecord().Function;
        events_.Fill(library_.WorkingSlot.Function);
    }
    EnableEditing(false, false);
}

void AssignmentDialogModel::RecordingStopped() {
    EnableEditing(true, false);
    if (events_.Count() >= 1) static_cast<void>(StoreMacroEvents());  // too many or none selected: kept as shown
    SelectMacro(library_.Selection());
}

}  // namespace quelvard
