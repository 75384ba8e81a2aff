// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/common_commands.h"

#include <optional>
#include <string>

#include "ui/main_window/command_names.h"
#include "ui/main_window/control_names.h"

namespace quelvard {
namespace {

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

bool CommonCommands::Handle(const TSkinButton& control) {
    if (const int profile = IndexIn(kProfileTabs, control.Name); profile >= 0) {
        ctx_.SelectProfile(profile);
        return true;
    }
    const std::optional<Command> command = CommandOf(control.Name);
    if (!command) return false;
    switch (*command) {
    case Command::Ok:
        ctx_.SyncProfileToDevice(true);
        ctx_.Shell.CloseMainWindow();
        return true;
    case Command::Apply:
        ctx_.SyncProfileToDevice(true);
        return false;  // the window's own handler sees it too
    case Command::Cancel:
        ctx_.Shell.CloseMainWindow();
        return true;
    case Command::Load:
        ctx_.Later.Then([this] { ImportChosenFile(); }, control.Name);
        return true;
    case Command::Save:
        ctx_.Later.Then([this] { ExportToChosenFile(); }, control.Name);
        return true;
    case Command::Reset:
        ResetWithConfirmation(false, control.Name);
        return true;
    case Command::ResetAll:
        ResetWithConfirmation(true, control.Name);
        return true;
    default:
        return false;
    }
}

void CommonCommands::ResetWithConfirmation(bool all, const std::string& opener) {
    // Two steps after the click: the question; then, on OK, the reset and its write, whose
    // wait for the mouse's answers runs once the box's loop is over.
    ctx_.Later.Then([this, all] {
        const ResetTexts& texts = all ? kResetAllTexts : kResetOneTexts;
        const MessageBoxAnswer answer =
            ctx_.Messages.ShowMessageBox(kQuestionSkin, ctx_.Texts.LocalText(texts.message),
                                         ctx_.Texts.LocalText(texts.title), ctx_.Texts.LocalText(texts.secondLine));
        ctx_.ResetMouseStates();
        if (answer != MessageBoxAnswer::Ok) return;
        ctx_.Later.Then([this, all] {
            ctx_.Store.ResetProfiles(all ? -1 : ctx_.Store.CurrentProfileIndex);
            ctx_.RefreshPages();
            ctx_.SyncProfileToDevice(true);
        });
    }, opener);
}

void CommonCommands::ImportChosenFile() {
    const auto file = ctx_.FileDialogs.ChooseImportFile();
    ctx_.ResetMouseStates();
    if (!file) return;
    const ImportResult imported = ctx_.Store.ImportProfile(*file);
    if (imported) {
        ctx_.RefreshPages();
        return;
    }
    // A refused file changes nothing; the user asked for it, so the warning says which file
    // and why, in the command line's words ("FILE: not a valid profile file").
    const std::string why =
        imported.State == ImportResult::Status::Unreadable ? imported.Reason : std::string("not a valid profile file");
    ctx_.Messages.ShowFileNotice(ctx_.Texts.LocalText(kLoadProfileText), u"",
                                 MakeFileNoticeLine(file->string() + ": " + why, *file));
    ctx_.ResetMouseStates();
}

void CommonCommands::ExportToChosenFile() {
    const auto file = ctx_.FileDialogs.ChooseExportFile();
    ctx_.ResetMouseStates();
    if (!file) return;
    const SaveResult saved = ctx_.Store.ExportProfile(*file);
    if (saved.Ok()) return;
    // The user asked for this file: say that it was not written, which file it was and why
    // ("Unable to write to FILE: the reason").
    ctx_.Messages.ShowFileNotice(ctx_.Texts.LocalText(kSaveProfileText), u"",
                                 MakeFileNoticeLine(saved.Message(), saved.Failed.front().File));
    ctx_.ResetMouseStates();
}

}  // namespace quelvard
