// SPDX-License-Identifier: GPL-3.0-or-later
// The commands every surface shares (profile tabs, OK, Apply, Cancel, Load, Save, Reset,
// Reset All) and the frame's own buttons.

#include <array>
#include <string>

#include "ui/main_window/main_window.h"
#include "ui/main_window/web_address.h"

namespace quelvard {
namespace {

// The command names, in the order of the command table.
constexpr std::array<const char*, 17> kCommandNames = {
    "BUTTON_MIN", "BUTTON_EXIT", "BUTTON_OK", "BUTTON_APPLY", "BUTTON_CANCEL", "WWW",     "Help",
    "Create",     "Load",        "Save",      "Edit",         "Reset",         "Reset All", "Language",
    "Page position", "Battery",  "BatteryImage"};
enum Command : int {
    kMinimise = 0, kExit, kOk, kApply, kCancel, kWww, kHelp, kCreate, kLoad, kSave, kEdit, kReset, kResetAll,
    kLanguage,
};

int CommandOf(std::string_view name) {
    return TSkin::IndexOfName(name, kCommandNames.data(), static_cast<int>(kCommandNames.size()));
}

// The texts of the two reset questions: title, message, second line.
struct ResetTexts {
    int title, message, secondLine;
};
constexpr ResetTexts kResetOneTexts{100, 101, 104};
constexpr ResetTexts kResetAllTexts{102, 103, 104};

// Shown, as a notice, when the chosen file could not be written or read.
constexpr int kSaveProfileText = 81;
constexpr int kLoadProfileText = 82;

}  // namespace

bool MainWindow::HandleCommonCommand(TSkin& /*skin*/, TSkinButton& control) {
    if (const int profile = IndexIn(kProfileTabs, control.Name); profile >= 0) {
        SelectProfile(profile);
        return true;
    }
    switch (CommandOf(control.Name)) {
    case kOk:
        ctx_.SyncProfileToDevice(true);
        ctx_.Shell.CloseMainWindow();
        return true;
    case kApply:
        ctx_.SyncProfileToDevice(true);
        return false;  // the window's own handler sees it too
    case kCancel:
        ctx_.Shell.CloseMainWindow();
        return true;
    case kLoad:
        LoadProfileFile();
        return true;
    case kSave:
        SaveProfileFile();
        return true;
    case kReset:
        ResetWithConfirmation(false);
        return true;
    case kResetAll:
        ResetWithConfirmation(true);
        return true;
    default:
        return false;
    }
}

void MainWindow::FrameControlEvent(TSkin& skin, TSkinButton& control) {
    if (HandleCommonCommand(skin, control)) return;
    if (const int page = IndexIn(kPageTabs, control.Name); page >= 0) {
        ShowPage(page);
        return;
    }
    switch (CommandOf(control.Name)) {
    case kMinimise:
        ctx_.Shell.MinimiseApplication();
        break;
    case kExit:
        ctx_.Shell.CloseMainWindow();
        break;
    case kWww:
        OpenWebAddress(ctx_.Urls, ctx_.Config.Www);
        break;
    case kHelp:
        OpenWebAddress(ctx_.Urls, ctx_.Config.Help);
        break;
    case kLanguage:
        ctx_.Menus.ShowControlMenu(PopupMenuId::Language, skin, control);
        ResetAllMouseStates();
        break;
    default:
        break;
    }
}

void MainWindow::ResetWithConfirmation(bool all) {
    const ResetTexts& texts = all ? kResetAllTexts : kResetOneTexts;
    const int answer =
        ctx_.Messages.ShowMessageBox(kQuestionSkin, ctx_.Texts.LocalText(texts.message),
                                     ctx_.Texts.LocalText(texts.title), ctx_.Texts.LocalText(texts.secondLine));
    ResetAllMouseStates();
    if (answer != kMessageBoxOk) return;
    ctx_.Store.ResetProfiles(all ? -1 : ctx_.Store.CurrentProfileIndex);
    RefreshPages();
    ctx_.SyncProfileToDevice(true);
}

void MainWindow::LoadProfileFile() {
    const auto file = ctx_.FileDialogs.ChooseImportFile();
    ResetAllMouseStates();
    if (!file) return;
    const ImportResult imported = ctx_.Store.ImportProfile(*file);
    if (imported) {
        RefreshPages();
        return;
    }
    // A refused file changes nothing; the user asked for it, so the warning says which file
    // and why, in the command line's words ("FILE: not a valid profile file").
    const std::string why =
        imported.State == ImportResult::Status::Unreadable ? imported.Reason : std::string("not a valid profile file");
    ctx_.Messages.ShowFileNotice(ctx_.Texts.LocalText(kLoadProfileText), u"",
                                 MakeFileNoticeLine(file->string() + ": " + why, *file));
    ResetAllMouseStates();
}

void MainWindow::SaveProfileFile() {
    const auto file = ctx_.FileDialogs.ChooseExportFile();
    ResetAllMouseStates();
    if (!file) return;
    const SaveResult saved = ctx_.Store.ExportProfile(*file);
    if (saved.Ok()) return;
    // The user asked for this file: say that it was not written, which file it was and why
    // ("Unable to write to FILE: the reason").
    ctx_.Messages.ShowFileNotice(ctx_.Texts.LocalText(kSaveProfileText), u"",
                                 MakeFileNoticeLine(saved.Message(), saved.Failed.front().File));
    ResetAllMouseStates();
}

}  // namespace quelvard
