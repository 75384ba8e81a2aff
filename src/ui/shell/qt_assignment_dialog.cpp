// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/qt_assignment_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QPalette>

#include <iostream>
#include <utility>

#include "macros/number_field.h"
#include "macros/slot_encoding.h"
#include "macros/working_slot_fields.h"
#include "platform/qt/guarded_call.h"
#include "platform/qt/screen_placement.h"
#include "platform/qt/window_system.h"
#include "ui/i18n/accessible_names.h"
#include "ui/shell/qt_text.h"

namespace quelvard {
namespace {

constexpr TColor kWindowTransparent = 0xFFFFFF;
constexpr int kWhite = 0xFFFFFF;
constexpr int kKeep = -1;               // SetControlText: the control keeps its colour
constexpr int kTitleBlue = 0xFF6400;    // red 0, green 100, blue 255
constexpr int kAlignLeft = -1, kAlignCentre = 0, kAlignRight = 1;
constexpr int kFieldLength = 3;         // the key, speed and repeat fields
constexpr int kMacroNameLength = 15;
constexpr int kMacroNameCut = 15;       // a macro's name in the choice menu
constexpr int kMacroRowHeight = 16;

constexpr int kModeTitles[] = {19, 18, 17, 54, 55};
constexpr int kMouseButtonTexts = 0;    // "LB", "RB", "MB": texts 0, 1, 2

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

QColor QColorOf(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

bool Named(std::string_view name, const char* const* names, int count) {
    return TSkin::IndexOfName(name, names, count) >= 0;
}

// Hands the events of one type that reach an object to a function, which says whether it
// took them (they then go no further). It lives as long as its parent.
class EventHook : public QObject {
public:
    EventHook(QObject* parent, QObject* watched, QEvent::Type type, std::function<bool(QEvent*)> onEvent)
        : QObject(parent), type_(type), onEvent_(std::move(onEvent)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != type_) return QObject::eventFilter(watched, event);
        bool taken = false;
        GuardedCall([&] { taken = onEvent_(event); });
        return taken;
    }

private:
    QEvent::Type type_;
    std::function<bool(QEvent*)> onEvent_;
};

int KeyOf(QEvent* event) { return static_cast<QKeyEvent*>(event)->key(); }

// The macro list's rows are 16 pixels high.
class MacroRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kMacroRowHeight);
    }
};

QLineEdit* MakeField(QWidget* parent, int maxLength) {
    auto* field = new QLineEdit(parent);
    field->setAlignment(Qt::AlignCenter);
    field->setFrame(false);
    field->setMaxLength(maxLength);
    field->hide();
    return field;
}

}  // namespace

QtAssignmentDialog::QtAssignmentDialog(QWidget* owner, std::string skinPath, std::filesystem::path configDir,
                                       const Localisation& texts, TextPainter* painter, MessageBoxes& messages,
                                       KeyboardHook& hook, MenuOpeners menus, std::function<PixelRect()> ownerRect)
    : skinPath_(std::move(skinPath)), texts_(texts), painter_(painter), messages_(messages), menus_(std::move(menus)),
      ownerRect_(std::move(ownerRect)), library_(std::move(configDir)), owner_(owner), hook_(hook) {
    library_.SetObserver(this);
}

// The window and its widgets are made at the first opening: a tray application that is
// never asked for a dialog does not hold them.
void QtAssignmentDialog::EnsureWindow() {
    if (window_ != nullptr) return;
    window_ = new QDialog(owner_, Qt::Dialog | Qt::FramelessWindowHint);
    view_ = new SkinView(window_);
    // The skin is reached with Tab after the fields (the view's own focus policy), so a
    // keyboard alone gets to OK and Cancel once the key field has its key.
    keyField_ = MakeField(window_, kFieldLength);
    speedField_ = MakeField(window_, kFieldLength);
    repeatField_ = MakeField(window_, kFieldLength);
    macroList_ = new QListWidget(window_);
    eventList_ = new QtEventList(window_);
    nameEdit_ = MakeField(window_, kMacroNameLength);
    RecorderHost& host = *this;
    recorder_ = std::make_unique<MacroRecorder>(hook_, host, *eventList_);
    window_->setObjectName(QStringLiteral("TFormSetup"));
    window_->setModal(true);
    window_->setWindowModality(Qt::ApplicationModal);
    keyField_->setObjectName(QStringLiteral("JvEditKeyboard"));
    speedField_->setObjectName(QStringLiteral("JvEditSpeed"));
    repeatField_->setObjectName(QStringLiteral("JvEditRepeat"));
    macroList_->setObjectName(QStringLiteral("TntListBoxMacro"));
    eventList_->setObjectName(QStringLiteral("TntListViewMacroData"));
    nameEdit_->setObjectName(QStringLiteral("TntEditMacroName"));
    choiceMenu_.setObjectName(QStringLiteral("TntPopupMenu"));
    // The key field takes keys only through the hook, and only while armed: at the
    // opening, at a click on it and at Enter or Space on it. It captures one key (Tab and
    // Escape included) and hands the keyboard to OK; Tab onto it does not arm it.
    keyField_->setReadOnly(true);
    new EventHook(keyField_, keyField_, QEvent::MouseButtonPress, [this](QEvent*) {
        keyFieldArmed_ = true;
        return false;
    });
    new EventHook(keyField_, keyField_, QEvent::KeyPress, [this](QEvent* event) {
        const int key = KeyOf(event);
        if (keyFieldArmed_ || (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)) return false;
        keyFieldArmed_ = true;
        return true;
    });
    new EventHook(keyField_, keyField_, QEvent::FocusOut, [this](QEvent* event) {
        // A menu or a box over the dialog takes the keyboard only for a while.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) keyFieldArmed_ = false;
        return false;
    });
    nameEdit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    macroList_->setFrameShape(QFrame::NoFrame);
    macroList_->setUniformItemSizes(true);
    macroList_->hide();
    eventList_->hide();
    for (QLineEdit* field : {speedField_, repeatField_})
        QObject::connect(field, &QLineEdit::textEdited, window_, [this, field] { OnNumberEdited(field); });
    QObject::connect(macroList_, &QListWidget::currentRowChanged, window_, [this](int row) {
        if (!listUpdating_) GuardedCall([&] { SelectMacro(row); });
    });
    // A press on the macro that is selected already shows it again from the library, as a
    // press on another one does (through the change of the current row).
    new EventHook(macroList_, macroList_->viewport(), QEvent::MouseButtonPress, [this](QEvent* event) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int row = macroList_->indexAt(press->position().toPoint()).row();
        if (press->button() == Qt::LeftButton && macroList_->isEnabled() && row >= 0 && row == library_.Selection())
            SelectMacro(row);
        return false;
    });
    eventList_->OnRightPress = [this](QPoint at) { GuardedCall([&] { OpenEventMenu(at); }); };
    QObject::connect(window_, &QDialog::rejected, window_, [this] { recorder_->SetKeyHook(false, true); });
    new EventHook(nameEdit_, nameEdit_, QEvent::KeyPress, [this](QEvent* event) { return NameEntryKey(KeyOf(event)); });
    new EventHook(window_, window_, QEvent::KeyPress, [this](QEvent* event) { return KeyReachedWindow(KeyOf(event)); });
    // The main window closing (the user, an unplug, the application's end) ends the dialog
    // over it as cancelled: it stores nothing and leaves no hook behind. The watch goes
    // with the dialog's window.
    if (owner_ != nullptr) {
        new EventHook(window_, owner_, QEvent::Close, [this](QEvent*) {
            CloseDialog(kDialogCancelled);
            return false;
        });
    }
    macroList_->setItemDelegate(new MacroRowDelegate(macroList_));
    BuildEventMenu();
}

QtAssignmentDialog::~QtAssignmentDialog() {
    library_.SetObserver(nullptr);
    if (recorder_) recorder_->InstallKeyHook(false);
    skin_.reset();
    delete window_;  // with its widgets, before the recorder that uses the event list
}

void QtAssignmentDialog::BuildChoiceMenu() {
    choiceMenu_.clear();
    if (mode_ == 1) {
        for (int tag = 0; tag < 3; ++tag) {
            QAction* item = choiceMenu_.addAction(ToQString(texts_.LocalText(kMouseButtonTexts + tag)));
            item->setData(tag);
        }
    } else if (mode_ == 4) {
        // An unreadable library is emptied and rewritten; a failed rewrite is left quiet,
        // as every write-back of a damaged file is.
        static_cast<void>(library_.LoadMacroLibrary(false));
        for (int index = 0; index < library_.MacroCount(); ++index) {
            const std::u16string name = MacroNameOf(library_.Macro(index)).substr(0, kMacroNameCut);
            QAction* item = choiceMenu_.addAction(ToQString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
            item->setData(index);
        }
    }
}

bool QtAssignmentDialog::EditSlot(std::string_view skinFile, int mode, TButtonSlot& slot) {
    if (IsOpen() || mode < 0 || mode > 4) return false;
    EnsureWindow();
    library_.WorkingSlot = slot;
    mode_ = mode;
    choiceTag_ = 0;
    keyCode_ = 0;
    BuildChoiceMenu();
    recorder_->SetRecording(false, false);
    // On purpose, a picture of the dialog's skin that does not decode is no quiet "not
    // confirmed": TSkin throws PictureError, the dialog stays closed and the caller's
    // guard reports the error (the application's error box names the file). A failure is
    // reported, never swallowed.
    skin_ = std::make_unique<TSkin>(skinPath_, skinFile, 0, 0, view_, painter_,
                                    [this](TSkin&, TSkinButton& c) { OnDialogControlEvent(c); });
    // Escape on the skin never ends the macro manager either (KeyReachedWindow).
    skin_->OnKey = [this](TSkin&, SkinKey key) { return key == SkinKey::Escape && mode_ == 3; };
    const TPictureParts* normal = skin_->NormalImage();
    if (normal == nullptr || normal->Width() < 1 || normal->Height() < 1) {
        skin_.reset();
        std::cerr << "quelvard-mouse: dialog skin \"" << skinPath_ << skinFile << "\" has no Normal picture\n";
        return false;
    }

    // Centred on the main window, or at the skin's start position from its corner; a
    // Wayland compositor places it itself.
    const int width = normal->Width(), height = normal->Height();
    const PixelRect owner = ownerRect_ ? ownerRect_() : PixelRect{};
    int left = owner.left + (owner.Width() - width) / 2, top = owner.top + (owner.Height() - height) / 2;
    const TPoint start = skin_->StartPosition();
    if (start.x >= 0) left = owner.left + start.x;
    if (start.y >= 0) top = owner.top + start.y;
    window_->setFixedSize(width, height);
    const TSkinButton* close = skin_->FindControl("BUTTON_EXIT");
    MoveTopLevel(*window_, PlacedOnScreen(*window_, QRect(left, top, width, height),
                                          close != nullptr ? close->Area.Rect : PixelRect{}));
    skin_->SetWindowRegion(kWindowTransparent);

    for (QWidget* field : std::initializer_list<QWidget*>{keyField_, speedField_, repeatField_, macroList_,
                                                          eventList_, nameEdit_})
        field->hide();
    SetUpMode();
    view_->lower();  // the form's own controls lie over the skin's picture
    // No hidden field (the name box of an earlier macro manager) keeps the keyboard.
    if (QWidget* focus = window_->focusWidget(); focus != nullptr && !focus->isVisibleTo(window_)) focus->clearFocus();
    recorder_->SetKeyHook(false, true);
    if (mode_ == 3 || mode_ == 4) {
        // As at the choice menu: a damaged library is emptied, its rewrite left quiet.
        static_cast<void>(library_.LoadMacroLibrary(true));
        const int found = library_.FindMacroByName(MacroNameOf(library_.WorkingSlot));
        skin_->SetControlCaption("Macro", found >= 0 ? library_.ListItems()[static_cast<std::size_t>(found)].substr(
                                                           0, kMacroNameCut)
                                                     : std::u16string());
        skin_->ShowBuffer(false);
        SelectMacro(found);
        skin_->SetControlEnabled("BUTTON_New", library_.MacroCount() < kMaxMacros);
    }
    ShowWorkingSlot(true);
    if (mode_ == 0 || mode_ == 2) {
        recorder_->SetKeyHook(true, true);
        if (keyField_->isVisibleTo(window_)) {
            keyField_->setFocus();
            keyFieldArmed_ = true;
        }
    }
    SetCaptions();
    skin_->RedrawAll();

    result_ = kDialogCancelled;
    window_->exec();
    // However it ended (OK, Cancel, the main window hiding, the window manager closing it):
    // no hook and no grab stays.
    recorder_->SetKeyHook(false, true);
    if (recorder_->Recording()) recorder_->SetRecording(false, false);
    if (result_ == kDialogConfirmed) slot = library_.WorkingSlot;
    nameEdit_->hide();
    skin_.reset();
    view_->ReleaseBuffer();
    return result_ == kDialogConfirmed;
}

void QtAssignmentDialog::PlaceField(QWidget* field, std::string_view control) {
    TSkinButton* c = skin_->FindControl(control);
    if (c == nullptr) {
        field->hide();
        return;
    }
    const TRect r = c->Area.Rect;
    field->setGeometry(r.left, r.top, r.Width(), r.Height());
    field->show();
    field->raise();
    skin_->SetPictureSlot(control);  // the skin no longer draws or hit-tests it
    // Only a control that a field lies on takes the field's colours: "btn" of the
    // mouse-click dialog, which the key field does not cover, keeps its own caption colour.
    ApplyControlColors(field, control);
}

void QtAssignmentDialog::SetUpMode() {
    switch (mode_) {
    case 0:
        skin_->SetControlGroup("None", -1);
        skin_->SetControlsGroup(kModifierBoxes, 4, -1);
        PlaceField(keyField_, "Single Key");
        break;
    case 1:
        PlaceField(speedField_, "speed");
        PlaceField(repeatField_, "times");
        break;
    case 2:
        PlaceField(keyField_, "btn");
        PlaceField(speedField_, "speed");
        PlaceField(repeatField_, "times");
        break;
    case 3:
        SetUpMacroManager();
        break;
    case 4:
        skin_->SetControlsGroup(kRepeatModes, 3, 0);
        break;
    default:
        break;
    }
    for (QLineEdit* field : {speedField_, repeatField_}) field->setReadOnly(!field->isVisibleTo(window_));
}

void QtAssignmentDialog::ApplyControlColors(QWidget* widget, std::string_view control) {
    skin_->SetControlColors(control, kWhite, 0, false);
    const TSkinButton* c = skin_->FindControl(control);
    if (c == nullptr) return;
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        palette.setColor(role, QColorOf(c->BackColor));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        palette.setColor(role, QColorOf(c->TextColor));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void QtAssignmentDialog::SetCaptions() {
    for (const CaptionRow& row : kCaptions) {
        const std::u16string text = texts_.LocalText(row.Text < 0 ? kModeTitles[mode_] : row.Text);
        skin_->SetControlText(row.Control, text, row.Align, row.FontSize, row.Color, row.Disabled, row.WordWrap,
                              TRect{});
    }
    skin_->SetControlText("BUTTON_Start_Record", recordText_, kAlignCentre, 10, kWhite, false, false, TRect{});
    keyField_->setAccessibleDescription(ToQString(KeyFieldDescription(texts_.CurrentLanguage())));
}

void QtAssignmentDialog::ShowWorkingSlot(bool refreshSettings) {
    const TButtonSlot& slot = library_.WorkingSlot;
    const WorkingSlotFields fields = FieldsOfSlot(slot);
    const auto setNumber = [](QLineEdit* field, std::optional<int> number) {
        field->setText(number ? QString::number(*number) : QString());
    };
    switch (slot.Function.Kind & 0x0F) {
    case 2:
        keyField_->setText(Utf8ToQString(fields.KeyName));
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
    case 3:
        keyField_->setText(Utf8ToQString(fields.KeyName));
        keyCode_ = fields.KeyCode;
        setNumber(repeatField_, fields.Repeat);
        // On purpose the speed field shows 0, below its range: the range holds only what
        // the user types (OnNumberEdited), and the speed is stored nowhere.
        speedField_->setText(QString::number(fields.Speed));
        break;
    case 9:
        choiceTag_ = fields.MouseButton;
        speedField_->setText(QString::number(fields.Speed));  // 0 on purpose, as for kind 3
        setNumber(repeatField_, fields.Repeat);
        if (skin_) skin_->SetControlCaption("btn", texts_.LocalText(kMouseButtonTexts + choiceTag_));
        break;
    case 7:
        eventList_->Fill(slot.Function);
        if (refreshSettings) {
            repeatField_->setText(QString::number(slot.RepeatCount == 0 ? 1 : slot.RepeatCount));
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

bool QtAssignmentDialog::StoreWorkingSlot(bool saveLibrary) {
    TButtonSlot& slot = library_.WorkingSlot;
    const int kind = slot.Function.Kind & 0x0F;
    // The macro manager writes the library file at its OK (ConfirmMacroManager); here the
    // macro is stored in memory only.
    static_cast<void>(saveLibrary);
    if (kind == 7) return StoreMacroEvents();
    WorkingSlotFields fields = FieldsOfSlot(slot);
    fields.KeyCode = static_cast<std::uint8_t>(keyCode_);
    fields.MouseButton = choiceTag_;
    bool numberOk = false;
    const int repeat = repeatField_->text().toInt(&numberOk);
    fields.Repeat = numberOk ? std::optional<int>(repeat) : std::nullopt;
    if (kind == 2 && skin_ && !skin_->GetControlChecked("None")) {
        fields.None = false;
        fields.Ctrl = skin_->GetControlChecked("Ctrl");
        fields.Shift = skin_->GetControlChecked("Shift");
        fields.Alt = skin_->GetControlChecked("Alt");
        fields.Win = skin_->GetControlChecked("Win+");
    } else if (kind == 2 && skin_) {
        fields.None = true;
    }
    return quelvard::StoreWorkingSlot(slot, fields);
}

void QtAssignmentDialog::CloseDialog(int result) {
    if (!IsOpen() || !window_->isVisible()) return;  // not open, or closed already
    recorder_->SetKeyHook(false, true);
    if (mode_ == 3) EnableEditing(true, false);
    result_ = result;
    window_->done(result);
}

void QtAssignmentDialog::OnDialogControlEvent(TSkinButton& control) {
    const std::string_view name = control.Name;
    if (Named(name, kConfirmControls, 2)) {
        if (mode_ == 3 && (library_.WorkingSlot.Function.Kind & 0x0F) == 7) {
            if (const int result = ConfirmMacroManager(); result != 0) CloseDialog(result);
            return;
        }
        CloseDialog(StoreWorkingSlot(true) ? kDialogConfirmed : kDialogCancelled);
        return;
    }
    if (Named(name, kCancelControls, 4)) {
        CloseDialog(kDialogCancelled);
        return;
    }
    TButtonSlot& slot = library_.WorkingSlot;
    switch (mode_) {
    case 0:
        if (name == "Ctrl") slot.Combo.ComboCtrl = control.Checked ? 1 : 0;
        if (name == "Shift") slot.Combo.ComboShift = control.Checked ? 1 : 0;
        if (name == "Alt") slot.Combo.ComboAlt = control.Checked ? 1 : 0;
        if (name == "Win+") slot.Combo.ComboWin = control.Checked ? 1 : 0;
        if (name == "None") {
            slot.Combo.ComboNone = control.Checked ? 1 : 0;
            const std::uint8_t bytes[] = {slot.Combo.ComboCtrl, slot.Combo.ComboShift, slot.Combo.ComboAlt, slot.Combo.ComboWin};
            for (int i = 0; i < 4; ++i) {
                skin_->SetControlEnabled(kModifierBoxes[i], !control.Checked);
                skin_->SetControlChecked(kModifierBoxes[i], !control.Checked && bytes[i] != 0);
            }
        }
        break;
    case 1:
    case 4:
        if ((mode_ == 1 && name == "btn") || (mode_ == 4 && name == "Macro")) {
            if (menus_.Under && !choiceMenu_.isEmpty()) OnChoiceMenuClick(menus_.Under(choiceMenu_, window_, *skin_, control));
        } else if (mode_ == 4) {
            const int index = TSkin::IndexOfName(name, kRepeatModes, 3);
            if (index >= 0) {
                slot.RepeatMode1 = index == 0 ? 1 : 0;
                slot.RepeatMode2 = index == 1 ? 1 : 0;
                slot.RepeatMode3 = index == 2 ? 1 : 0;
            }
        }
        break;
    case 3:
        MacroManagerEvent(control);
        break;
    default:
        break;
    }
}

void QtAssignmentDialog::OnChoiceMenuClick(QAction* item) {
    if (!IsOpen() || item == nullptr) return;
    choiceTag_ = item->data().toInt();
    if (mode_ == 1) {
        skin_->SetControlCaption("btn", ToU16(item->text().replace(QStringLiteral("&&"), QStringLiteral("&"))));
        ShowSkin();
    } else if (mode_ == 4) {
        skin_->SetControlCaption("Macro", ToU16(item->text().replace(QStringLiteral("&&"), QStringLiteral("&"))));
        ShowSkin();
        SelectMacro(choiceTag_);
    }
}

// Runs for the user's edits only (textEdited), not for what ShowWorkingSlot shows: so the
// speed field's 0 stays until the user types into it, on purpose.
void QtAssignmentDialog::OnNumberEdited(QLineEdit* field) {
    const NumberRange range = field == speedField_ ? kSpeedRange : mode_ == 3 ? kMacroRepeatRange : kRepeatRange;
    const QString held = QString::fromStdString(NumberFieldText(field->text().toStdString(), range));
    if (held != field->text()) field->setText(held);
}

bool QtAssignmentDialog::KeyReachedWindow(int key) {
    if (key != Qt::Key_Escape) return false;
    // Escape never ends the macro manager (its edits would be lost), nor a dialog that
    // captures a key or records (there it is a key like any other); elsewhere it cancels
    // as the Cancel control does.
    if (mode_ != 3 && !recorder_->Recording() && !KeyFieldCapturing()) CloseDialog(kDialogCancelled);
    return true;
}

void QtAssignmentDialog::ShowSkin() {
    if (skin_) skin_->ShowBuffer(false);
}

// RecorderHost

bool QtAssignmentDialog::DialogActive() const { return window_->isVisible() && window_->isActiveWindow(); }

bool QtAssignmentDialog::KeyFieldCapturing() const {
    return keyFieldArmed_ && keyField_->isVisible() && keyField_->hasFocus();
}

void QtAssignmentDialog::SetKeyField(std::string_view name, std::uint8_t code) {
    keyField_->setText(Utf8ToQString(name));
    keyCode_ = code;
    // One key: the field lets the keyboard go to OK, where Enter confirms and Tab and
    // Escape act on the dialog again.
    keyFieldArmed_ = false;
    for (const char* ok : kConfirmControls)
        if (skin_ && skin_->FocusControl(ok)) break;
}

bool QtAssignmentDialog::DelayOn() const { return library_.WorkingSlot.DelayOn == 1; }

}  // namespace quelvard
