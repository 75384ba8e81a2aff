// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/button_page.h"

#include <cstring>
#include <optional>

#include "ui/main_window/assignment_dialog_modes.h"
#include "ui/main_window/button_assignment.h"
#include "ui/main_window/control_names.h"
#include "ui/main_window/key_sequence_text.h"

namespace quelvard {

void ButtonPage::ControlEvent(TSkin& /*skin*/, TSkinButton& control) {
    // "Btn1" ... "Btn13": button slot 0 ... 12.
    if (const int slot = NumberOf(control.Name, "Btn", 1, kButtonCount) - 1; slot >= 0) {
        // A button's menu opens only while another button holds the left click: the only
        // one with it keeps it, and a profile with none (from a file) is taken as it is
        // until it is reset or another file is loaded.
        if (AnotherSlotHoldsLeftClick(ctx_.Store.Current(), slot))
            OpenFunctionMenu(control.Name, slot);
        else
            ShowLeftClickWarning(control.Name);
    } else if (control.Name == "Macro Edit") {
        OpenMacroManager(control.Name);
    } else if (control.Name == "BreathLightColor") {
        ctx_.LightColors.Edit(-1);
    }
}

void ButtonPage::RefreshCaptions(int j) {
    TSkin* page = ctx_.Skins.Page(kButtonPage);
    if (page == nullptr) return;
    const int first = j < 1 ? 1 : j, last = j < 1 ? kButtonCount : j;
    if (first > kButtonCount) return;
    const TProfile& profile = ctx_.Store.Current();
    for (int b = first; b <= last; ++b) {
        page->SetControlCaption(Numbered("Btn", b), ButtonCaption(profile.Buttons[b - 1], ctx_.Texts));
    }
    page->ShowBuffer(false);
}

void ButtonPage::OpenFunctionMenu(const std::string& control, int slot) {
    // The menu opens under its button once the click is over; the button is found again by
    // name, as the page may have been rebuilt (a language change) in between.
    ctx_.Later.Then([this, control, slot] {
        TSkin* page = ctx_.Skins.Page(kButtonPage);
        TSkinButton* button = page != nullptr ? page->FindControl(control) : nullptr;
        if (button == nullptr) return;
        const std::optional<MenuItem> chosen = ctx_.Menus.ShowFunctionMenu(*page, *button, slot);
        ctx_.ResetMouseStates();
        if (chosen) ChooseFunction(*chosen, slot);
    }, control);
}

void ButtonPage::ChooseFunction(MenuItem item, int slot) {
    if (!CanAssignFunction(ctx_.Store.Current(), slot, CatalogueRecord(item))) {
        ShowLeftClickWarning();
        return;
    }
    if (!AssignmentDialogOf(item)) {
        if (AssignButtonFunction(ctx_.Store, ctx_.Dialogs, item, slot)) RefreshCaptions(slot + 1);
        return;
    }
    // The dialog opens once the menu's loop is over: no menu, skin event or page handler of
    // the main window is left on the stack under it.
    ctx_.Later.Then([this, item, slot] {
        if (AssignButtonFunction(ctx_.Store, ctx_.Dialogs, item, slot)) RefreshCaptions(slot + 1);
    });
}

void ButtonPage::ShowLeftClickWarning(const std::string& opener) {
    // An empty title: the message box shows its "Warning!" title.
    ctx_.Later.Then([this] {
        ctx_.Messages.ShowMessageBox(kNoticeSkin, ctx_.Texts.LocalText(kLeftClickWarningText), u"", u"");
        ctx_.ResetMouseStates();
    }, opener);
}

void ButtonPage::OpenMacroManager(const std::string& opener) {
    // The macro manager works on a scratch slot holding the macro function; no button
    // changes, whatever the user does there.
    TButtonSlot scratch;
    std::memset(&scratch, 0, sizeof scratch);
    std::memcpy(&scratch.Function, &CatalogueRecords().front(), sizeof scratch.Function);
    ctx_.Later.Then([this, scratch]() mutable {
        ShowAssignmentDialog(ctx_.Dialogs, kMacroManagerDialog.SkinFile, kMacroManagerDialog.Mode, scratch);
        ctx_.ResetMouseStates();
    }, opener);
}

}  // namespace quelvard
