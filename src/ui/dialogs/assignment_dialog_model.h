// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The button assignment dialog's logic: it sets up each mode's controls on the dialog's skin
// (TSkin), shows the working copy of a button slot in the fields and stores them back, runs
// the skin's control events, the choice menu, the number fields, the key capture and the
// recording (as the recorder's host), and the macro manager's handlers over the macro
// library (macro_manager_handlers.cpp; the working slot's fields in
// assignment_dialog_slot.cpp). The window behind AssignmentDialogView holds the fields, the
// menus and the modal loop.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "macros/macro_library.h"
#include "macros/macro_recorder.h"
#include "skin/skin.h"
#include "ui/dialogs/assignment_dialog_view.h"
#include "ui/dialogs/assignment_mode.h"
#include "ui/dialogs/macro_event_list.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/i18n/localisation.h"

namespace quelvard {

inline constexpr int kDialogConfirmed = 1;
inline constexpr int kDialogCancelled = 2;

class AssignmentDialogModel final : private RecorderHost {
public:
    // All references must outlive the model. The recorder works on hook and events.
    AssignmentDialogModel(AssignmentDialogView& view, MacroEventList& events, MacroLibrary& library,
                          KeyboardHook& hook, const Localisation& texts, MessageBoxes& messages);
    ~AssignmentDialogModel() override;
    AssignmentDialogModel(const AssignmentDialogModel&) = delete;
    AssignmentDialogModel& operator=(const AssignmentDialogModel&) = delete;

    // The opening, in order: Begin takes the slot's copy and the mode and fills the choice
    // menu; the window then makes the dialog's skin (SetSkin), places itself, hides its
    // fields and calls SetUpMode (the mode's fields are placed), then Opened (the slot and
    // the captions shown, the key field armed). After the modal loop: Ended, and the
    // working slot is the result.
    void Begin(AssignmentMode mode, const TButtonSlot& slot);
    void SetSkin(std::unique_ptr<TSkin> skin) { skin_ = std::move(skin); }
    void ReleaseSkin() { skin_.reset(); }
    void SetUpMode();
    void Opened();
    void Ended();

    TSkin* Skin() const { return skin_.get(); }
    AssignmentMode Mode() const { return mode_; }
    const TButtonSlot& WorkingSlot() const { return library_.WorkingSlot; }
    MacroRecorder& Recorder() { return recorder_; }
    int KeyFieldCode() const { return keyCode_; }

    // Ends the open dialog with result (kDialogConfirmed, kDialogCancelled): the keyboard
    // hook is removed first. Nothing when no skin is open or the window is closed already.
    void CloseDialog(int result);
    // A click (or key) on a control of the dialog's skin.
    void OnControlEvent(TSkinButton& control);
    // The choice menu's item (its number; -1: none chosen).
    void OnChoiceMenuClick(int item);
    // The user edited a number field (not what ShowWorkingSlot shows).
    void OnNumberEdited(DialogField field);
    // A key the skin takes before its own keys: Escape in the macro manager.
    bool TakesSkinKey(SkinKey key) const;
    // Escape reached the window with no control taking it.
    void EscapeReachedWindow();
    // The key field is armed (takes the next key): at the opening, a click, Enter or Space
    // on it; a focus that leaves for good disarms it.
    void ArmKeyField(bool armed) { keyFieldArmed_ = armed; }
    bool KeyFieldArmed() const { return keyFieldArmed_; }

    // The macro manager (macro_manager_handlers.cpp).
    void SelectMacro(int index);
    // The name box ended with Enter (enter) or Escape, holding text.
    void NameEntryEnded(bool enter, const std::u16string& text);
    // A right press on the event list: the event menu, when it is offered.
    void EventMenuAsked();
    void EventMenuChosen(std::string_view item);

private:
    void PlaceField(DialogField field, std::string_view control);
    void SetCaptions();
    // The working slot into the fields and controls, and back (assignment_dialog_slot.cpp).
    void ShowWorkingSlot(bool refreshSettings);
    bool StoreWorkingSlot();
    void BuildChoiceMenu();
    void ShowSkin();

    void SetUpMacroManager();
    void MacroManagerEvent(TSkinButton& control);
    void ShowSelectedMacro();
    void NewMacro();
    void DeleteSelectedMacro();
    void StartRecordingFromButton();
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

    AssignmentDialogView& view_;
    MacroEventList& events_;
    MacroLibrary& library_;
    const Localisation& texts_;
    MessageBoxes& messages_;
    MacroRecorder recorder_;

    std::unique_ptr<TSkin> skin_;
    AssignmentMode mode_ = AssignmentMode::ComboKey;
    int keyCode_ = 0;             // the key field's key code
    bool keyFieldArmed_ = false;  // the key field takes the next key
    int choiceTag_ = 0;           // the choice menu's last choice
    std::vector<std::u16string> choiceItems_;  // as the menu shows them
    std::u16string recordText_;
};

}  // namespace quelvard
