// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/qt_assignment_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QPalette>

#include <iostream>
#include <optional>
#include <utility>

#include "platform/qt/guarded_call.h"
#include "platform/qt/modal_guard.h"
#include "platform/qt/screen_placement.h"
#include "platform/qt/window_system.h"
#include "ui/shell/qt_text.h"

namespace quelvard {
namespace {

constexpr TColor kWindowTransparent = 0xFFFFFF;
constexpr int kFieldLength = 3;         // the key, speed and repeat fields
constexpr int kMacroNameLength = 15;
constexpr int kMacroRowHeight = 16;

QColor QColorOf(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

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
    AssignmentDialogView& view = *this;
    model_ = std::make_unique<AssignmentDialogModel>(view, *eventList_, library_, hook_, texts_, messages_);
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
        model_->ArmKeyField(true);
        return false;
    });
    new EventHook(keyField_, keyField_, QEvent::KeyPress, [this](QEvent* event) {
        const int key = KeyOf(event);
        if (model_->KeyFieldArmed() || (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space))
            return false;
        model_->ArmKeyField(true);
        return true;
    });
    new EventHook(keyField_, keyField_, QEvent::FocusOut, [this](QEvent* event) {
        // A menu or a box over the dialog takes the keyboard only for a while.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) model_->ArmKeyField(false);
        return false;
    });
    nameEdit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    macroList_->setFrameShape(QFrame::NoFrame);
    macroList_->setUniformItemSizes(true);
    macroList_->hide();
    eventList_->hide();
    for (const auto& [field, which] : {std::pair{speedField_, DialogField::Speed}, std::pair{repeatField_, DialogField::Repeat}})
        QObject::connect(field, &QLineEdit::textEdited, window_, [this, which] { model_->OnNumberEdited(which); });
    QObject::connect(macroList_, &QListWidget::currentRowChanged, window_, [this](int row) {
        if (!listUpdating_) GuardedCall([&] { model_->SelectMacro(row); });
    });
    // A press on the macro that is selected already shows it again from the library, as a
    // press on another one does (through the change of the current row).
    new EventHook(macroList_, macroList_->viewport(), QEvent::MouseButtonPress, [this](QEvent* event) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int row = macroList_->indexAt(press->position().toPoint()).row();
        if (press->button() == Qt::LeftButton && macroList_->isEnabled() && row >= 0 && row == library_.Selection())
            model_->SelectMacro(row);
        return false;
    });
    eventList_->OnRightPress = [this](QPoint at) { GuardedCall([&] {
        eventMenuAt_ = at;
        model_->EventMenuAsked();
    }); };
    QObject::connect(window_, &QDialog::rejected, window_, [this] { model_->Recorder().SetKeyHook(false, true); });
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
    if (model_) {
        model_->Recorder().InstallKeyHook(false);
        model_->ReleaseSkin();
    }
    delete window_;  // with its widgets, before the recorder that uses the event list
}

void QtAssignmentDialog::SetChoiceItems(const std::vector<std::u16string>& items) {
    choiceMenu_.clear();
    for (std::size_t index = 0; index < items.size(); ++index)
        choiceMenu_.addAction(ToQString(items[index]))->setData(static_cast<int>(index));
}

int QtAssignmentDialog::OpenChoiceMenu(const TSkinButton& control) {
    if (!menus_.Under || choiceMenu_.isEmpty() || !IsOpen()) return -1;
    const QAction* item = menus_.Under(choiceMenu_, window_, *model_->Skin(), control);
    return item != nullptr ? item->data().toInt() : -1;
}

bool QtAssignmentDialog::EditSlot(std::string_view skinFile, int mode, TButtonSlot& slot) {
    const std::optional<AssignmentMode> assignment = AssignmentModeOf(mode);
    if (IsOpen() || !assignment) return false;
    EnsureWindow();
    model_->Begin(*assignment, slot);
    // On purpose, a picture of the dialog's skin that does not decode is no quiet "not
    // confirmed": TSkin throws PictureError, the dialog stays closed and the caller's
    // guard reports the error (the application's error box names the file). A failure is
    // reported, never swallowed.
    model_->SetSkin(std::make_unique<TSkin>(skinPath_, skinFile, 0, 0, view_, painter_,
                                            [this](TSkin&, TSkinButton& c) { model_->OnControlEvent(c); }));
    TSkin& skin = *model_->Skin();
    skin.OnKey = [this](TSkin&, SkinKey key) { return model_->TakesSkinKey(key); };
    const TPictureParts* normal = skin.NormalImage();
    if (normal == nullptr || normal->Width() < 1 || normal->Height() < 1) {
        model_->ReleaseSkin();
        std::cerr << "quelvard-mouse: dialog skin \"" << skinPath_ << skinFile << "\" has no Normal picture\n";
        return false;
    }

    // Centred on the main window, or at the skin's start position from its corner; a
    // Wayland compositor places it itself.
    const int width = normal->Width(), height = normal->Height();
    const PixelRect owner = ownerRect_ ? ownerRect_() : PixelRect{};
    int left = owner.left + (owner.Width() - width) / 2, top = owner.top + (owner.Height() - height) / 2;
    const TPoint start = skin.StartPosition();
    if (start.x >= 0) left = owner.left + start.x;
    if (start.y >= 0) top = owner.top + start.y;
    window_->setFixedSize(width, height);
    const TSkinButton* close = skin.FindControl("BUTTON_EXIT");
    MoveTopLevel(*window_, PlacedOnScreen(*window_, QRect(left, top, width, height),
                                          close != nullptr ? close->Area.Rect : PixelRect{}));
    skin.SetWindowRegion(kWindowTransparent);

    for (QWidget* field : std::initializer_list<QWidget*>{keyField_, speedField_, repeatField_, macroList_,
                                                          eventList_, nameEdit_})
        field->hide();
    // Only the macro manager opens the event menu; its captions follow the language.
    if (model_->Mode() == AssignmentMode::MacroManager) SetEventMenuCaptions();
    model_->SetUpMode();
    view_->lower();  // the form's own controls lie over the skin's picture
    // No hidden field (the name box of an earlier macro manager) keeps the keyboard.
    if (QWidget* focus = window_->focusWidget(); focus != nullptr && !focus->isVisibleTo(window_)) focus->clearFocus();
    model_->Opened();

    result_ = kDialogCancelled;
    {
        const ModalScope modal;
        window_->exec();
    }
    model_->Ended();
    if (result_ == kDialogConfirmed) slot = model_->WorkingSlot();
    nameEdit_->hide();
    model_->ReleaseSkin();
    view_->ReleaseBuffer();
    return result_ == kDialogConfirmed;
}

void QtAssignmentDialog::CloseDialog(int result) {
    if (model_) model_->CloseDialog(result);
}

bool QtAssignmentDialog::KeyReachedWindow(int key) {
    if (key != Qt::Key_Escape) return false;
    model_->EscapeReachedWindow();
    return true;
}

// AssignmentDialogView: the fields.

QWidget* QtAssignmentDialog::Field(DialogField field) const {
    switch (field) {
    case DialogField::Key:
        return keyField_;
    case DialogField::Speed:
        return speedField_;
    case DialogField::Repeat:
        return repeatField_;
    case DialogField::MacroList:
        return macroList_;
    case DialogField::EventList:
        return eventList_;
    }
    return nullptr;
}

// The widget lies on the skin control and wears its colours.
void QtAssignmentDialog::PlaceField(DialogField field, const TRect& area, TColor back, TColor text) {
    QWidget* widget = Field(field);
    widget->setGeometry(area.left, area.top, area.Width(), area.Height());
    widget->show();
    widget->raise();
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window}) palette.setColor(role, QColorOf(back));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) palette.setColor(role, QColorOf(text));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void QtAssignmentDialog::HideField(DialogField field) { Field(field)->hide(); }

bool QtAssignmentDialog::FieldPlaced(DialogField field) const { return Field(field)->isVisibleTo(window_); }

void QtAssignmentDialog::SetFieldText(DialogField field, std::u16string_view text) {
    if (auto* edit = qobject_cast<QLineEdit*>(Field(field))) edit->setText(ToQString(text));
}

std::u16string QtAssignmentDialog::FieldText(DialogField field) const {
    const auto* edit = qobject_cast<const QLineEdit*>(Field(field));
    return edit != nullptr ? ToU16(edit->text()) : std::u16string();
}

void QtAssignmentDialog::SetFieldEnabled(DialogField field, bool enabled) { Field(field)->setEnabled(enabled); }

void QtAssignmentDialog::SetFieldReadOnly(DialogField field, bool readOnly) {
    if (auto* edit = qobject_cast<QLineEdit*>(Field(field))) edit->setReadOnly(readOnly);
}

void QtAssignmentDialog::FocusField(DialogField field) { Field(field)->setFocus(); }

bool QtAssignmentDialog::KeyFieldFocused() const { return keyField_->isVisible() && keyField_->hasFocus(); }

void QtAssignmentDialog::SetKeyFieldDescription(std::u16string_view text) {
    keyField_->setAccessibleDescription(ToQString(text));
}

// AssignmentDialogView: the window.

bool QtAssignmentDialog::WindowShown() const { return window_->isVisible(); }

bool QtAssignmentDialog::WindowActive() const { return window_->isActiveWindow(); }

void QtAssignmentDialog::EndDialog(int result) {
    result_ = result;
    window_->done(result);
}

void QtAssignmentDialog::ReportFailure(const std::string& message) { quelvard::ReportFailure(message); }

}  // namespace quelvard
