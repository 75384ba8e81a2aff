// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The button assignment dialog: one borderless skinned window, shown modally over the main
// window with the skin file and mode of the function it sets up: a combination key (0), a
// repeated mouse click (1), a repeated keyboard key (2), the macro manager (3) and the
// choice of a library macro (4). It edits a working copy of a button slot and hands it back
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
// The mode-3 handlers are in qt_macro_manager.cpp.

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
#include "ui/dialogs/message_boxes.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/assignment_dialogs.h"
#include "ui/shell/menu_item_style.h"
#include "ui/shell/qt_event_list.h"

namespace quelvard {

inline constexpr int kDialogConfirmed = 1;
inline constexpr int kDialogCancelled = 2;

class QtAssignmentDialog final : public AssignmentDialogs, private RecorderHost, private MacroListObserver {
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

    // Shows the dialog of mode 0..4 on skinFile modally; true (slot then holds the working
    // record) when the user confirmed it. False at once when a dialog is open already or the
    // skin has no picture.
    bool EditSlot(std::string_view skinFile, int mode, TButtonSlot& slot) override;
    // Ends the open dialog with result (kDialogConfirmed, kDialogCancelled): the keyboard
    // hook is removed first. Nothing when no dialog is open or it was closed already.
    void CloseDialog(int result);
    bool IsOpen() const { return skin_ != nullptr; }

    // What the tests look at (the window is made when first asked for).
    QDialog& Window() { return (EnsureWindow(), *window_); }
    SkinView& View() { return (EnsureWindow(), *view_); }
    TSkin* DialogSkin() const { return skin_.get(); }
    QLineEdit& KeyField() { return (EnsureWindow(), *keyField_); }
    QLineEdit& SpeedField() { return (EnsureWindow(), *speedField_); }
    QLineEdit& RepeatField() { return (EnsureWindow(), *repeatField_); }
    QListWidget& MacroList() { return (EnsureWindow(), *macroList_); }
    QtEventList& EventList() { return (EnsureWindow(), *eventList_); }
    QLineEdit& NameEdit() { return (EnsureWindow(), *nameEdit_); }
    QMenu& ChoiceMenu() { return choiceMenu_; }
    QMenu& EventMenu() { return (EnsureWindow(), eventMenu_); }
    MacroRecorder& Recorder() { return (EnsureWindow(), *recorder_); }
    MacroLibrary& Library() { return library_; }
    int Mode() const { return mode_; }
    // The key code the key field holds (0: none).
    int KeyFieldCode() const { return keyCode_; }

private:
    void EnsureWindow();
    // Opening and the modes.
    void BuildChoiceMenu();
    // The field lies on the skin control and wears its colours (ApplyControlColors).
    void PlaceField(QWidget* field, std::string_view control);
    // The widget takes the skin control's colours, which are first made white on black.
    void ApplyControlColors(QWidget* widget, std::string_view control);
    void SetUpMode();
    void SetCaptions();
    void ShowWorkingSlot(bool refreshSettings);
    bool StoreWorkingSlot(bool saveLibrary);
    void OnDialogControlEvent(TSkinButton& control);
    void OnChoiceMenuClick(QAction* item);
    void OnNumberEdited(QLineEdit* field);
    // A key press that reached the window (no control took it); true when it is taken.
    bool KeyReachedWindow(int key);
    void ShowSkin();

    // The macro manager (qt_macro_manager.cpp).
    void BuildEventMenu();
    void SetEventMenuCaptions();
    void SetUpMacroManager();
    void MacroManagerEvent(TSkinButton& control);
    void SelectMacro(int index);
    void ShowSelectedMacro();
    void NewMacro();
    bool NameEntryKey(int key);
    void DeleteSelectedMacro();
    void StartRecordingFromButton();
    void OpenEventMenu(QPoint globalPos);
    void EventMenuChosen(QAction* item);
    void EnableEditing(bool enabled, bool includeEvents);
    // The event list into the working record and the selected macro (in memory); false
    // when it holds more than 40 events or no macro is selected.
    bool StoreMacroEvents();
    // OK of the macro manager: the dialog's result, or 0 when the library file could not
    // be written (the error was shown and the dialog stays open).
    int ConfirmMacroManager();
    bool SaveLibrary();

    // RecorderHost
    bool DialogActive() const override;
    bool KeyFieldCapturing() const override;
    void SetKeyField(std::string_view name, std::uint8_t code) override;
    bool DelayOn() const override;
    void ShowRecording(bool on) override;
    void RecordingStarted(bool fromRecordButton) override;
    void RecordingStopped() override;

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
    std::unique_ptr<MacroRecorder> recorder_;
    MenuItemStyle menuStyle_;  // the event menu's; outlives it
    QMenu choiceMenu_;  // popups of their own, without a parent
    QMenu eventMenu_;

    std::unique_ptr<TSkin> skin_;
    int mode_ = 0;
    int result_ = kDialogCancelled;
    int keyCode_ = 0;       // the key field's key code
    bool keyFieldArmed_ = false;  // the key field takes the next key
    int choiceTag_ = 0;     // the choice menu's last choice
    std::u16string recordText_;
    bool listUpdating_ = false;  // the macro list is changed by the library, not the user
};

}  // namespace quelvard
