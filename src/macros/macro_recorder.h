// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The macro recorder and key capture: the keys of the keyboard hook become the key field's
// key (the combo-key and keyboard-key dialogs) or the events of a macro being recorded (the
// macro manager), and reach no other window meanwhile. Only the order of presses and
// releases is kept: no time stamps, no delays.
//
// The hook is installed while it is wanted and the application is active; a held key's
// auto-repeat is one press; a key without a key code is swallowed and not recorded; a
// recording stops by itself at 39 events (40 without delays), and the key that makes the
// last event goes on to the focused control, as keys do once nothing is recorded.

#include <cstdint>
#include <string_view>

#include "platform/keyboard_hook.h"

namespace quelvard {

// The event list as the recorder changes it (the Qt list view implements it). Indices are
// the list's rows; pixel positions are in the list's own coordinates.
class RecorderEventList {
public:
    virtual ~RecorderEventList() = default;
    virtual int Count() const = 0;
    // Inserts a row at index (0..Count(); Count() appends): caption, data, state picture.
    virtual void Insert(int index, std::string_view caption, int data, int stateImage) = 0;
    virtual void SelectAndFocus(int index) = 0;
    // The top of a row, and of the row shown at the top of the list.
    virtual int ItemTop(int index) const = 0;
    virtual int TopItemTop() const = 0;
    virtual int Height() const = 0;
    // Scrolls fully to the left and by dy pixels down (up when negative).
    virtual void ScrollBy(int dy) = 0;
    virtual void ScrollToEnd() = 0;
};

// The dialog around the recorder.
class RecorderHost {
public:
    virtual ~RecorderHost() = default;
    // The dialog window is the active window.
    virtual bool DialogActive() const = 0;
    // The key field is visible and has the keyboard focus.
    virtual bool KeyFieldCapturing() const = 0;
    // A key pressed into the key field: its name and key code.
    virtual void SetKeyField(std::string_view name, std::uint8_t code) = 0;
    // The working macro counts a delay per event (its DelayOn is 1).
    virtual bool DelayOn() const = 0;
    // The record control shows `on` ("Stop Recording" checked, or "Start Recording").
    virtual void ShowRecording(bool on) = 0;
    // A recording starts: fromRecordButton when it replaces the macro's events (the working
    // record's events are emptied and the list refilled); the editing controls go off.
    virtual void RecordingStarted(bool fromRecordButton) = 0;
    // A recording ended: the editing controls come back, the recorded events are stored
    // into the selected macro (when the list holds any) and the macro is shown again.
    virtual void RecordingStopped() = 0;
};

class MacroRecorder {
public:
    MacroRecorder(KeyboardHook& hook, RecorderHost& host, RecorderEventList& list);
    ~MacroRecorder();
    MacroRecorder(const MacroRecorder&) = delete;
    MacroRecorder& operator=(const MacroRecorder&) = delete;

    void InstallKeyHook(bool on);
    // Forgets the last key; with remember, the wish is kept for the application's return.
    void SetKeyHook(bool wanted, bool remember);
    // Starts or stops recording; with act, the dialog starts or ends it too.
    void SetRecording(bool on, bool act);
    // The application became active (the hook comes back if wanted) or stopped being it.
    void ApplicationActivated(bool active);
    // One key of the hook; true swallows it (the dialog is active and captures or records
    // once the key was handled).
    bool HandleHookedKey(unsigned virtualKey, unsigned flags);

    bool Recording() const { return recording_; }
    bool HookWanted() const { return hookWanted_; }
    int InsertIndex = -1;  // where the next event goes; -1 appends

private:
    KeyboardHook& hook_;
    RecorderHost& host_;
    RecorderEventList& list_;
    bool hookWanted_ = false;
    bool recording_ = false;
    unsigned lastVirtualKey_ = 0;
    unsigned lastKeyState_ = 0;
};

}  // namespace quelvard
