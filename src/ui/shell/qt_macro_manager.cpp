// SPDX-License-Identifier: GPL-3.0-or-later
// The macro manager: mode 3 of the assignment dialog. The macro list mirrors the library
// (MacroListObserver); the event list holds the selected macro's events while they are
// edited; New, the name entry, Delete, recording and the event menu change the library in
// memory, OK writes it to macro.ted, Cancel leaves the file as it was.

#include <QAction>

#include <array>

#include "macros/key_table.h"
#include "macros/macro_event_item.h"
#include "macros/slot_encoding.h"
#include "platform/qt/guarded_call.h"
#include "ui/shell/qt_assignment_dialog.h"
#include "ui/shell/qt_text.h"

namespace quelvard {
namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kRecordingRed = 0x0000B4;  // red 180, green 0, blue 0
constexpr int kStartRecordingText = 69, kStopRecordingText = 70;
constexpr int kSelectFirstText = 105, kSureToDeleteText = 106;

struct MouseButtonItems {
    const char* Name;
    std::uint8_t Code;
    int Text;
};
constexpr std::array<MouseButtonItems, 5> kMouseButtons = {{
    {"Left", kMouseLeftCode, 129},
    {"Right", kMouseRightCode, 130},
    {"Middle", kMouseMiddleCode, 131},
    {"Forward", kMouseForwardCode, 132},
    {"Backward", kMouseBackwardCode, 133},
}};
struct MouseAction {
    const char* Suffix;
    int Text;
};
constexpr std::array<MouseAction, 3> kMouseActions = {{{"Down", 134}, {"Up", 135}, {"Click", 136}}};

struct MenuItemText {
    const char* Name;
    int Text;
};
constexpr std::array<MenuItemText, 6> kEventMenuItems = {{
    {"StartRecordBefore", 123},
    {"StartRecordAfter", 124},
    {"InsertDelay", 125},
    {"InsertMouseEvent", 126},
    {"EditDelay", 127},
    {"Delete", 128},
}};

const char* const kEditingControls[] = {"BUTTON_Delay_ON_OFF", "repeat2", "OK", "BUTTON_OK"};
constexpr const char* kEventListControl = "BUTTON_List_key_sequence";

QAction* Item(QMenu& menu, const QString& name) { return menu.findChild<QAction*>(name); }

}  // namespace

void QtAssignmentDialog::BuildEventMenu() {
    eventMenu_.setObjectName(QStringLiteral("TntPopupMenuMacroEdit"));
    for (const MenuItemText& entry : kEventMenuItems) {
        const QString name = QString::fromLatin1(entry.Name);
        if (name == QLatin1String("InsertMouseEvent")) {
            QMenu* mouse = eventMenu_.addMenu(QString());
            mouse->menuAction()->setObjectName(name);
            for (const MouseButtonItems& button : kMouseButtons) {
                QMenu* sub = mouse->addMenu(QString());
                sub->menuAction()->setObjectName(QString::fromLatin1(button.Name));
                for (const MouseAction& action : kMouseActions) {
                    QAction* item = sub->addAction(QString());
                    item->setObjectName(QString::fromLatin1(button.Name) + QString::fromLatin1(action.Suffix));
                    item->setParent(&eventMenu_);  // found by name from the menu
                }
            }
            continue;
        }
        eventMenu_.addAction(QString())->setObjectName(name);
    }
    // Sub-menu actions are children of their menus; make them all findable from the top.
    for (QMenu* sub : eventMenu_.findChildren<QMenu*>()) sub->menuAction()->setParent(&eventMenu_);
}

void QtAssignmentDialog::SetEventMenuCaptions() {
    const auto caption = [this](int text) { return ToQString(texts_.LocalText(text)).replace('&', QStringLiteral("&&")); };
    for (const MenuItemText& entry : kEventMenuItems)
        if (QAction* item = Item(eventMenu_, QString::fromLatin1(entry.Name))) item->setText(caption(entry.Text));
    for (const MouseButtonItems& button : kMouseButtons) {
        if (QAction* sub = Item(eventMenu_, QString::fromLatin1(button.Name))) sub->setText(caption(button.Text));
        for (const MouseAction& action : kMouseActions)
            if (QAction* item = Item(eventMenu_, QString::fromLatin1(button.Name) + QString::fromLatin1(action.Suffix)))
                item->setText(caption(action.Text));
    }
}

void QtAssignmentDialog::SetUpMacroManager() {
    SetEventMenuCaptions();
    for (const char* toggle : {"BUTTON_Delay_ON_OFF", "BUTTON_LoopTimes_ON_OFF", "BUTTON_Start_Record"})
        skin_->SetControlGroup(toggle, -1);
    skin_->SetControlChecked("BUTTON_LoopTimes_ON_OFF", true);
    // The lists wear their controls' colours: white text on black.
    PlaceField(macroList_, "BUTTON_List_MacroName");
    PlaceField(eventList_, kEventListControl);
    PlaceField(repeatField_, "Edit_Times");
    macroList_->setEnabled(true);
    eventList_->setEnabled(true);
}

void QtAssignmentDialog::MacroManagerEvent(TSkinButton& control) {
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

void QtAssignmentDialog::SelectMacro(int index) {
    library_.SelectMacro(index);
    ShowSelectedMacro();
}

void QtAssignmentDialog::ShowSelectedMacro() {
    const TButtonSlot& slot = library_.WorkingSlot;
    eventList_->Fill(slot.Function);
    repeatField_->setText(QString::number(slot.RepeatCount == 0 ? 1 : slot.RepeatCount));
    if (!skin_) return;
    skin_->SetControlChecked("BUTTON_Delay_ON_OFF", slot.DelayOn != 0);
    const bool selected = library_.Selection() >= 0;
    skin_->SetControlEnabled("BUTTON_Delete", selected);
    skin_->SetControlEnabled("BUTTON_Delay_ON_OFF", selected);
    repeatField_->setEnabled(selected);
    ShowSkin();
}

void QtAssignmentDialog::NewMacro() {
    const int index = library_.AddMacro();
    if (index < 0) return;
    SelectMacro(index);
    EnableEditing(false, true);
    QListWidgetItem* item = macroList_->item(index);
    if (item == nullptr) return;
    macroList_->scrollToItem(item);
    const QRect row = macroList_->visualItemRect(item);
    nameEdit_->setGeometry(row.translated(macroList_->viewport()->mapTo(window_, QPoint(0, 0))));
    nameEdit_->show();
    nameEdit_->raise();
    nameEdit_->setFocus();
}

bool QtAssignmentDialog::NameEntryKey(int key) {
    // Keys reach the box only while it is shown: a hidden one takes no part in the dialog.
    if (!nameEdit_->isVisible()) return true;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape) return false;
    const int index = library_.Selection();
    const std::u16string text = ToU16(nameEdit_->text());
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
    macroList_->setFocus();
    nameEdit_->hide();
    return true;
}

void QtAssignmentDialog::DeleteSelectedMacro() {
    const int answer = messages_.ShowMessageBox(kQuestionSkin, texts_.LocalText(kSureToDeleteText), u"", u"");
    if (answer != kMessageBoxOk || !skin_) return;
    library_.DeleteMacro(library_.Selection());
    ShowSelectedMacro();
    skin_->SetControlEnabled("BUTTON_New", library_.MacroCount() < kMaxMacros);
    ShowSkin();
}

void QtAssignmentDialog::StartRecordingFromButton() {
    const int selection = library_.Selection();
    if (!recorder_->Recording() && (selection < 0 || selection >= macroList_->count() || nameEdit_->isVisible())) {
        skin_->SetControlChecked("BUTTON_Start_Record", false);
        ShowSkin();
        messages_.ShowMessageBox(kNoticeSkin, texts_.LocalText(kSelectFirstText), u"", u"");
        return;
    }
    recorder_->InsertIndex = -1;
    recorder_->SetRecording(!recorder_->Recording(), true);
}

void QtAssignmentDialog::OpenEventMenu(QPoint globalPos) {
    if (mode_ != 3 || recorder_->Recording() || eventList_->SelectedIndex() < 0 || !menus_.At) return;
    const bool insertions = EventMenuOffersInsertions(eventList_->Count());
    for (const char* name : {"StartRecordBefore", "StartRecordAfter", "InsertMouseEvent"})
        Item(eventMenu_, QString::fromLatin1(name))->setVisible(insertions);
    for (const char* name : {"InsertDelay", "EditDelay"}) Item(eventMenu_, QString::fromLatin1(name))->setVisible(false);
    // Measured and coloured as the menus under the skin's controls: items 19 pixels high
    // and as wide as the last of those menus stored (the event list's control gives the
    // width before any), in the colours of the list's control.
    const TSkinButton* list = skin_ ? skin_->FindControl(kEventListControl) : nullptr;
    if (MenuItemStyle::ItemSize().width <= 0 && list != nullptr) MenuItemStyle::SetItemSize(MenuItemSizeFor(list->Area.Rect));
    if (list != nullptr) menuStyle_.SetColors(MenuColorsFor(*skin_, *list));
    menuStyle_.Apply(eventMenu_);
    MenuItemStyle::Remeasure(eventMenu_);
    EventMenuChosen(menus_.At(eventMenu_, globalPos));
}

void QtAssignmentDialog::EventMenuChosen(QAction* item) {
    const int selected = eventList_->SelectedIndex();
    if (item == nullptr || selected < 0) return;
    const QString name = item->objectName();
    if (name == QLatin1String("Delete")) {
        eventList_->RemoveAt(selected);
        return;
    }
    if (name == QLatin1String("StartRecordBefore") || name == QLatin1String("StartRecordAfter")) {
        recorder_->InsertIndex = name == QLatin1String("StartRecordBefore") ? selected : selected + 1;
        recorder_->SetRecording(!recorder_->Recording(), true);
        return;
    }
    for (const MouseButtonItems& button : kMouseButtons) {
        if (!name.startsWith(QString::fromLatin1(button.Name))) continue;
        const QString action = name.mid(static_cast<qsizetype>(std::char_traits<char>::length(button.Name)));
        // Before the selected event: a press, a release, or a press and then a release.
        int at = selected;
        const auto insert = [&](bool press) {
            if (const std::optional<MacroEventItem> event = EventItemOf(button.Code, press))
                eventList_->Insert(at++, event->Caption, event->Data, event->StatePicture);
        };
        if (action != QLatin1String("Up")) insert(true);
        if (action != QLatin1String("Down")) insert(false);
        return;
    }
}

void QtAssignmentDialog::EnableEditing(bool enabled, bool includeEvents) {
    macroList_->setEnabled(enabled);
    // The event list stays usable while recording (includeEvents false), and rests while a
    // new macro's name is typed.
    eventList_->setEnabled(enabled || !includeEvents);
    repeatField_->setEnabled(enabled);
    if (!skin_) return;
    skin_->SetControlEnabled("BUTTON_Delete", enabled && library_.Selection() >= 0);
    skin_->SetControlEnabled("BUTTON_New", enabled && library_.MacroCount() < kMaxMacros);
    skin_->SetControlsEnabled(kEditingControls, 4, enabled);
    ShowSkin();
}

bool QtAssignmentDialog::StoreMacroEvents() {
    const int selection = library_.Selection();
    const std::vector<int> data = eventList_->Data();
    if (static_cast<int>(data.size()) > kMaxEvents || selection < 0) return false;
    TButtonSlot& slot = library_.WorkingSlot;
    ClearEvents(slot.Function);
    for (const int event : data) AddEvent(slot.Function, EventCodeOfData(event), EventPressOfData(event));
    if (mode_ == 3) {
        // On purpose the macro manager keeps its repeat field: the number shown (1-255) is
        // stored into the macro's RepeatCount at OK, instead of being shown and dropped.
        bool number = false;
        const int repeat = repeatField_->text().toInt(&number);
        if (number && repeat >= 1 && repeat <= 255) slot.RepeatCount = static_cast<std::uint8_t>(repeat);
    }
    return library_.StoreMacro(selection);
}

int QtAssignmentDialog::ConfirmMacroManager() {
    const int selection = library_.Selection();
    if (eventList_->Count() > kMaxEvents || selection < 0) return SaveLibrary() ? kDialogCancelled : 0;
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

bool QtAssignmentDialog::SaveLibrary() {
    const SaveResult saved = library_.SaveMacroLibrary();
    if (saved.Ok()) return true;
    ReportFailure(saved.Message());
    return false;
}

// RecorderHost: the record control and the recording's start and end.

void QtAssignmentDialog::ShowRecording(bool on) {
    recordText_ = texts_.LocalText(on ? kStopRecordingText : kStartRecordingText);
    if (!skin_) return;
    skin_->SetControlText("BUTTON_Start_Record", recordText_, 0, 10, on ? kRecordingRed : kWhite, false, false, TRect{});
    skin_->SetControlChecked("BUTTON_Start_Record", on);
    skin_->DrawControl(skin_->FindControl("BUTTON_Start_Record"));
    ShowSkin();
}

void QtAssignmentDialog::RecordingStarted(bool fromRecordButton) {
    if (fromRecordButton) {
        library_.WorkingSlot.Function = NewMacroRecord().Function;
        eventList_->Fill(library_.WorkingSlot.Function);
    }
    EnableEditing(false, false);
}

void QtAssignmentDialog::RecordingStopped() {
    EnableEditing(true, false);
    if (eventList_->Count() >= 1) static_cast<void>(StoreMacroEvents());  // too many or none selected: kept as shown
    SelectMacro(library_.Selection());
}

// MacroListObserver: the macro list follows the library.

void QtAssignmentDialog::MacroListReset(const std::vector<std::u16string>& names) {
    listUpdating_ = true;
    macroList_->clear();
    for (const std::u16string& name : names) macroList_->addItem(ToQString(name));
    listUpdating_ = false;
}

void QtAssignmentDialog::MacroItemAdded(int index, const std::u16string& name) {
    listUpdating_ = true;
    macroList_->insertItem(index, ToQString(name));
    listUpdating_ = false;
}

void QtAssignmentDialog::MacroItemChanged(int index, const std::u16string& name) {
    if (QListWidgetItem* item = macroList_->item(index)) item->setText(ToQString(name));
}

void QtAssignmentDialog::MacroItemDeleted(int index) {
    listUpdating_ = true;
    delete macroList_->takeItem(index);
    listUpdating_ = false;
}

void QtAssignmentDialog::MacroSelectionChanged(int index) {
    listUpdating_ = true;
    // Through the view, which then leaves the current row as it is when the list takes
    // the keyboard: else the first macro would become current, a choice nobody made.
    macroList_->setCurrentIndex(macroList_->model()->index(index, 0));
    listUpdating_ = false;
}

void QtAssignmentDialog::MacroNameShown(const std::u16string& name) { nameEdit_->setText(ToQString(name)); }

}  // namespace quelvard
