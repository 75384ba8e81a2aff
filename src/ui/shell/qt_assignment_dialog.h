// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The button assignment dialog: one borderless skinned window, shown modally over the main
// window with the skin file and mode of the function it sets up (AssignmentMode: a
// combination key, a repeated mouse click, a repeated keyboard key, the macro manager and
// the choice of a library macro). It edits a working copy of a button slot and hands it back
// only when the user confirms.
//
// The window's own controls (the key field, the speed and repeat fields, and in the macro
// manager the macro list, the event list and the new-name box) are Qt widgets placed over
// the skin controls of the same names; a skin without such a control lacks the feature.
// Keys reach the key field and the recording through the keyboard hook (MacroRecorder),
// never as the widgets' own key events. The key field captures while it is armed (at the
// opening, a click on it, Enter or Space on it), one key, and then hands the keyboard to
// OK. Escape cancels only where no key is being captured or recorded, and never the macro
// manager; the main window closing cancels the dialog.
// What the modes do is AssignmentDialogModel's (src/ui/dialogs); this class holds the
// window, its widgets, their colours and the modal loop, and forwards their events. The
// macro manager's widgets are in qt_macro_manager.cpp.

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "macros/macro_library.h"
#include "macros/macro_recorder.h"
#include "platform/qt/skin_view.h"
#include "platform/text_painter.h"
#include "skin/skin.h"
#include "ui/dialogs/assignment_dialog_model.h"
#include "ui/dialogs/assignment_dialog_view.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/assignment_dialogs.h"
#include "ui/shell/menu_item_style.h"
#include "ui/shell/qt_event_list.h"

namespace quelvard {

class QtAssignmentDialog final : public AssignmentDialogs, private AssignmentDialogView, private MacroListObserver {
public:
    // How the dialog's menus open (the application measures the choice menu to its control
    // as the main window's menus are; tests answer at once).
    struct MenuOpeners {
        // The choice menu under a control of the dialog's skin; the chosen action or null.
        std::function<QAction*(QMenu&, QWidget* window, TSkin&, const TSkinButton&)> Under;
        // The event menu at a point of the screen; the chosen action or null.
        std::function<QAction*(QMenu&, QPoint)> At;
    };

    // owner: the main window, over which the dialog is centred (ownerRect: its rectangle on
    // the screen). skinPath: the skins folder with its trailing separator. configDir: the
    // folder of macro.ted. All references must outlive the dialog.
    QtAssignmentDialog(QWidget* owner, std::string skinPath, std::filesystem::path configDir,
                       const Localisation& texts, TextPainter* painter, MessageBoxes& messages, KeyboardHook& hook,
                       MenuOpeners menus, std::function<PixelRect()> ownerRect);
    ~QtAssignmentDialog() override;
    QtAssignmentDialog(const QtAssignmentDialog&) = delete;
    QtAssignmentDialog& operator=(const QtAssignmentDialog&) = delete;

    // Shows the dialog of mode 0..4 (AssignmentModeOf) on skinFile modally; true (slot then
    // holds the working record) when the user confirmed it. False at once when a dialog is
    // open already or the skin has no picture.
    bool EditSlot(std::string_view skinFile, int mode, TButtonSlot& slot) override;
    // Ends the open dialog with result (kDialogConfirmed, kDialogCancelled): the keyboard
    // hook is removed first. Nothing when no dialog is open or it was closed already.
    void CloseDialog(int result);
    bool IsOpen() const { return DialogSkin() != nullptr; }

    // What the tests look at (the window is made when first asked for).
    QDialog& Window() { return (EnsureWindow(), *window_); }
    SkinView& View() { return (EnsureWindow(), *view_); }
    TSkin* DialogSkin() const { return model_ ? model_->Skin() : nullptr; }
    QLineEdit& KeyField() { return (EnsureWindow(), *keyField_); }
    QLineEdit& SpeedField() { return (EnsureWindow(), *speedField_); }
    QLineEdit& RepeatField() { return (EnsureWindow(), *repeatField_); }
    QListWidget& MacroList() { return (EnsureWindow(), *macroList_); }
    QtEventList& EventList() { return (EnsureWindow(), *eventList_); }
    QLineEdit& NameEdit() { return (EnsureWindow(), *nameEdit_); }
    QMenu& ChoiceMenu() { return choiceMenu_; }
    QMenu& EventMenu() { return (EnsureWindow(), eventMenu_); }
    MacroRecorder& Recorder() { return (EnsureWindow(), model_->Recorder()); }
    MacroLibrary& Library() { return library_; }

private:
    void EnsureWindow();
    // A key press that reached the window (no control took it); true when it is taken.
    bool KeyReachedWindow(int key);
    QWidget* Field(DialogField field) const;

    // The macro manager's widgets (qt_macro_manager.cpp).
    void BuildEventMenu();
    void SetEventMenuCaptions();
    bool NameEntryKey(int key);

    // AssignmentDialogView
    void PlaceField(DialogField field, const TRect& area, TColor back, TColor text) override;
    void HideField(DialogField field) override;
    bool FieldPlaced(DialogField field) const override;
    void SetFieldText(DialogField field, std::u16string_view text) override;
    std::u16string FieldText(DialogField field) const override;
    void SetFieldEnabled(DialogField field, bool enabled) override;
    void SetFieldReadOnly(DialogField field, bool readOnly) override;
    void FocusField(DialogField field) override;
    bool KeyFieldFocused() const override;
    void SetKeyFieldDescription(std::u16string_view text) override;
    void SetChoiceItems(const std::vector<std::u16string>& items) override;
    int OpenChoiceMenu(const TSkinButton& control) override;
    std::string OpenEventMenu(bool insertions) override;
    int MacroListCount() const override;
    void StartNameEntry(int index) override;
    void EndNameEntry() override;
    bool NameEntryOpen() const override;
    bool WindowShown() const override;
    bool WindowActive() const override;
    void EndDialog(int result) override;
    void ReportFailure(const std::string& message) override;

    // MacroListObserver
    void MacroListReset(const std::vector<std::u16string>& names) override;
    void MacroItemAdded(int index, const std::u16string& name) override;
    void MacroItemChanged(int index, const std::u16string& name) override;
    void MacroItemDeleted(int index) override;
    void MacroSelectionChanged(int index) override;
    void MacroNameShown(const std::u16string& name) override;

    std::string skinPath_;
    const Localisation& texts_;
    TextPainter* painter_;
    MessageBoxes& messages_;
    MenuOpeners menus_;
    std::function<PixelRect()> ownerRect_;
    MacroLibrary library_;

    QWidget* owner_;
    KeyboardHook& hook_;
    // Made at the first opening (EnsureWindow); the widgets are the window's children.
    QDialog* window_ = nullptr;
    SkinView* view_ = nullptr;
    QLineEdit* keyField_ = nullptr;
    QLineEdit* speedField_ = nullptr;
    QLineEdit* repeatField_ = nullptr;
    QListWidget* macroList_ = nullptr;
    QtEventList* eventList_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    MenuItemStyle menuStyle_;  // the event menu's; outlives it
    QMenu choiceMenu_;  // popups of their own, without a parent
    QMenu eventMenu_;
    QPoint eventMenuAt_;  // where the event menu opens: at the right press on the event list
    // Made with the window; holds the dialog's skin while it is open, and the recorder.
    std::unique_ptr<AssignmentDialogModel> model_;

    int result_ = kDialogCancelled;
    bool listUpdating_ = false;  // the macro list is changed by the library, not the user
};

}  // namespace quelvard
