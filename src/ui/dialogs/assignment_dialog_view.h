// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The assignment dialog's window as its logic (AssignmentDialogModel) sees it: the fields
// that lie over the skin's controls, the choice and event menus, the new macro's name box,
// and the window's end. The Qt dialog implements it; tests record it.

#include <string>
#include <string_view>
#include <vector>

#include "skin/skin.h"

namespace quelvard {

// The window's own controls, each over the skin control of its mode.
enum class DialogField {
    Key,        // the key field
    Speed,      // the repeat speed
    Repeat,     // the repeat count (the macro manager's too)
    MacroList,  // the macro manager's list of macros
    EventList,  // the selected macro's events
};

class AssignmentDialogView {
public:
    virtual ~AssignmentDialogView() = default;

    // The field lies on area, shown over the skin and in these colours.
    virtual void PlaceField(DialogField field, const TRect& area, TColor back, TColor text) = 0;
    virtual void HideField(DialogField field) = 0;
    // The field was placed (it shows while the window does).
    virtual bool FieldPlaced(DialogField field) const = 0;
    virtual void SetFieldText(DialogField field, std::u16string_view text) = 0;
    virtual std::u16string FieldText(DialogField field) const = 0;
    virtual void SetFieldEnabled(DialogField field, bool enabled) = 0;
    virtual void SetFieldReadOnly(DialogField field, bool readOnly) = 0;
    virtual void FocusField(DialogField field) = 0;
    // The key field is visible and has the keyboard.
    virtual bool KeyFieldFocused() const = 0;
    // What a screen reader says of the key field.
    virtual void SetKeyFieldDescription(std::u16string_view text) = 0;

    // The choice menu's items in order (an item's number is its place).
    virtual void SetChoiceItems(const std::vector<std::u16string>& items) = 0;
    // Opens the choice menu under control; the chosen item's number, or -1.
    virtual int OpenChoiceMenu(const TSkinButton& control) = 0;
    // Opens the event menu with or without the items that insert events; the chosen
    // item's name (kEventMenuItems, kEventMenuMouseButtons), or empty.
    virtual std::string OpenEventMenu(bool insertions) = 0;

    // The macro list's rows, which follow the library.
    virtual int MacroListCount() const = 0;
    // The name box over the macro list's row index, with the keyboard; its end gives the
    // keyboard to the macro list.
    virtual void StartNameEntry(int index) = 0;
    virtual void EndNameEntry() = 0;
    virtual bool NameEntryOpen() const = 0;

    // The window is shown, and is the active window.
    virtual bool WindowShown() const = 0;
    virtual bool WindowActive() const = 0;
    // Ends the window's modal loop with result.
    virtual void EndDialog(int result) = 0;
    // A failure the user is told of (the application's error box).
    virtual void ReportFailure(const std::string& message) = 0;
};

}  // namespace quelvard
