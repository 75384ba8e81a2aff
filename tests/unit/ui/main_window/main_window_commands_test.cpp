// SPDX-License-Identifier: GPL-3.0-or-later
// The common commands (profile tabs, OK, Apply, Cancel, Load, Save, Reset, Reset All) and
// the frame's own buttons, clicked with the mouse on the fixture skin set.

#include <gtest/gtest.h>

#include <algorithm>

#include "main_window_fixture.h"
#include "profiles/button_catalogue.h"

namespace quelvard::testing {
namespace {

// A negative surface stands for the frame: the fixture's Surface() returns the main skin for any
// page below zero and a page skin otherwise.
constexpr int kFrame = -1;

// What a click did: profile writes into the mouse, and the shell's calls.
struct CommandCase {
    // Name of the control clicked, looked up with FindControl on the chosen surface.
    const char* control;
    // kFrame or a page index passed to Click.
    int surface;
    // How many times the fixture's sync callback ran during the click, that is, how many profile
    // writes into the mouse were started.
    int syncs;
    // The fake shell's recorded calls, in order, such as "close" or "minimise".
    std::vector<std::string> shellCalls;
    // Whether the fake shell is still visible once the click and the work it posted have run.
    bool visibleAfter;
};

// The cases run one after another on one built window, so each starts by putting back the shown
// state and clearing the counters the previous case changed.
TEST_F(MainWindowTest, CommandsTable) {
    // The same command is tried on the frame and on a page where both carry it, checking that a
    // page's copy of a common control acts as the frame's does.
    const CommandCase cases[] = {
        {"BUTTON_APPLY", kFrame, 1, {}, true},
        {"BUTTON_APPLY", kAdvPage, 1, {}, true},
        {"BUTTON_OK", kFrame, 1, {"close"}, false},
        {"BUTTON_OK", kButtonPage, 1, {"close"}, false},
        {"BUTTON_CANCEL", kFrame, 0, {"close"}, false},
        {"BUTTON_CANCEL", kHomePage, 0, {"close"}, false},
        {"BUTTON_MIN", kFrame, 0, {"minimise"}, true},
        {"BUTTON_EXIT", kFrame, 0, {"close"}, false},
        {"Create", kFrame, 0, {}, true},
        {"Edit", kFrame, 0, {}, true},
        {"Battery", kFrame, 0, {}, true},
    };
    Build();
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " on " + std::to_string(c.surface));
        // OK, Cancel and Exit hide the window, so each case starts from a shown window again.
        shell.visible = true;
        shell.calls.clear();
        syncs = 0;
        // The receiver's byte count before the click; a larger count afterwards means something
        // was written to the mouse.
        const std::size_t written = receiver->Written().size();
        // Click presses and releases on the control's centre, then runs the event loop so that
        // posted work finishes before the checks.
        Click(c.surface, c.control);
        // Both kinds of case must hold: with syncs 0 nothing may write to the mouse, and with
        // syncs above 0 the count must grow.
        EXPECT_EQ(syncs, c.syncs);
        EXPECT_EQ(shell.calls, c.shellCalls);
        EXPECT_EQ(shell.visible, c.visibleAfter);
        // A profile write reaches the mouse; nothing else writes to it.
        EXPECT_EQ(receiver->Written().size() > written, c.syncs > 0);
        if (c.syncs > 0) {
            EXPECT_TRUE(link->Sync.LastSyncSucceeded());
        }
    }
    // None of the commands in the table may open a message box or a web link.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(urls.opened.empty());
}

// The edit is made straight in the store's current profile, as a page would, and OK must carry it
// both to the profile file and to the mouse.
TEST_F(MainWindowTest, OkWritesTheEditsIntoTheFilesAndTheMouseBeforeHiding) {
    Build();
    store.Current().LightLevel = 2;
    Click(kFrame, "BUTTON_OK");
    TProfile saved{};
    // Reads the current profile's file back and parses it; a parse failure stops the test here.
    ASSERT_TRUE(ProfileStore::ParseProfileFile(ProfileFile(store.CurrentProfileIndex), saved));
    EXPECT_EQ(saved.LightLevel, 2);
    EXPECT_EQ(shell.calls.back(), "close");
    // The user was blocked during the write and unblocked afterwards.
    ASSERT_GE(host.Calls.size(), 2u);
    EXPECT_EQ(host.Calls.back(), "unblock");
}

TEST_F(MainWindowTest, CancelHidesAndTheNextShowingDiscardsTheEdits) {
    Build();
    window->ShowMainWindow(true, false);
    ASSERT_TRUE(shell.visible);
    const TProfile before = store.Current();
    // Adding one modulo 4 keeps the level in 0..3 and always differs from the old value: 3 becomes
    // 0, and 1 becomes 2.
    store.Current().LightLevel = static_cast<std::uint8_t>((before.LightLevel + 1) % 4);
    store.Current().ReportRate = 1;
    Click(kFrame, "BUTTON_CANCEL");
    EXPECT_FALSE(shell.visible);
    EXPECT_EQ(syncs, 0);
    // A hidden window shown again without a reload flag must still throw the edits away and take
    // the profile from the files.
    window->ShowMainWindow(true, false);
    EXPECT_TRUE(shell.visible);
    EXPECT_EQ(store.Current().LightLevel, before.LightLevel);
    EXPECT_EQ(store.Current().ReportRate, before.ReportRate);
    // It starts again on the Button page, showing the profile from the files.
    EXPECT_TRUE(window->MainSkin()->GetControlChecked("Button Page"));
    // The report-rate radio must match the restored value: the test expects "1000Hz" checked when
    // the value is 8 and "500Hz" otherwise, so the edit to 1 must not show.
    EXPECT_TRUE(Surface(kAdvPage).GetControlChecked(before.ReportRate == 8 ? "1000Hz" : "500Hz"));
}

TEST_F(MainWindowTest, ShowingAVisibleWindowKeepsItsEditsAndAReloadDiscardsThem) {
    Build();
    window->ShowMainWindow(true, false);
    TProfile onDisk{};
    ASSERT_TRUE(ProfileStore::ParseProfileFile(ProfileFile(store.CurrentProfileIndex), onDisk));
    // Chosen to differ from the file's level, so a reload can be told apart from keeping the edit.
    const auto edited = static_cast<std::uint8_t>((onDisk.LightLevel + 1) % 4);
    store.Current().LightLevel = edited;
    // Showing an already visible window with the reload flag false keeps the in-memory edit.
    window->ShowMainWindow(true, false);
    EXPECT_EQ(store.Current().LightLevel, edited);
    // The second argument true forces the reload even though the window is visible.
    window->ShowMainWindow(true, true);  // as at the mouse's arrival
    EXPECT_EQ(store.Current().LightLevel, onDisk.LightLevel);
}

TEST_F(MainWindowTest, NothingIsShownWithoutAMouse) {
    Build();
    shell.visible = false;
    // Unplugging alone is not enough: running the loop once lets the link notice that the mouse
    // has gone before the check below.
    receiver->Unplug();
    pump.RunFor(0);
    ASSERT_FALSE(link->Connection.IsMouseConnected());
    shell.calls.clear();
    // With no mouse, showing must neither make the window visible nor make any shell call at all.
    window->ShowMainWindow(true, false);
    EXPECT_FALSE(shell.visible);
    EXPECT_TRUE(shell.calls.empty());
}

struct ResetCase {
    // Either "Reset" or "Reset All".
    const char* control;
    MessageBoxAnswer answer;
    // A null message means the box's message text is not checked for that case.
    const char *title, *message;
    // Which profiles must come out as factory profiles: the current one is index 2, and the others
    // are every other index.
    bool resetsCurrent, resetsOthers;
};

TEST_F(MainWindowTest, ResetAsksAndResetsOnlyOnOk) {
    const ResetCase cases[] = {
        {"Reset", MessageBoxAnswer::Cancel, "Reset current profile to factory settings",
         "Are you sure you want to reset the current profile to the factory settings?", false, false},
        {"Reset", MessageBoxAnswer::Ok, "Reset current profile to factory settings",
         "Are you sure you want to reset the current profile to the factory settings?", true, false},
        {"Reset All", MessageBoxAnswer::Cancel, "Reset All profile to factory settings", nullptr, false, false},
        {"Reset All", MessageBoxAnswer::Ok, "Reset All profile to factory settings", nullptr, true, true},
    };
    Build();
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " answered " + (c.answer == MessageBoxAnswer::Ok ? "Ok" : "Cancel"));
        // Every profile edited in memory and on disk, profile 2 current.
        for (int i = 0; i < 5; ++i) store.Profiles[i].LightLevel = 3, store.Profiles[i].BreathSpeed = 3;
        // Written to the files, so the on-disk check can tell a reset, which writes at once, from
        // an untouched profile that still reads 3.
        ASSERT_TRUE(store.SaveProfiles(-1).Ok());
        window->SelectProfile(2);
        const std::size_t written = receiver->Written().size();
        messages.shown.clear();
        messages.answer = c.answer;
        syncs = 0;
        // Clicked on the Button page rather than the frame, with the fake box answering as the
        // case says.
        Click(kButtonPage, c.control);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].skinFile, "skin_message.ini");
        EXPECT_EQ(messages.shown[0].title, c.title);
        if (c.message != nullptr) {
            EXPECT_EQ(messages.shown[0].message, c.message);
        }
        EXPECT_EQ(messages.shown[0].secondLine, "We recommend saving before resetting your profile!");
        for (int i = 0; i < 5; ++i) {
            const bool reset = i == 2 ? c.resetsCurrent : c.resetsOthers;
            // An untouched profile is compared with its own in-memory value; the on-disk check
            // below is what catches a wrongly reset file.
            const TProfile expected = reset ? FactoryProfile(i) : store.Profiles[i];
            EXPECT_EQ(store.Profiles[i].LightLevel, expected.LightLevel) << i;
            TProfile onDisk{};
            ASSERT_TRUE(ProfileStore::ParseProfileFile(ProfileFile(i), onDisk));
            // Written to the files at once, without Apply.
            EXPECT_EQ(onDisk.BreathSpeed, reset ? FactoryProfile(i).BreathSpeed : 3) << i;
        }
        // Only the current profile goes to the mouse: Reset All answered with OK also resets
        // profile 2, so it writes once as well, and Cancel writes nothing.
        EXPECT_EQ(syncs, c.resetsCurrent ? 1 : 0);
        EXPECT_EQ(receiver->Written().size() > written, c.resetsCurrent);
    }
}

TEST_F(MainWindowTest, LoadOfARefusedFileChangesNothingAndSaysWhichFileAndWhy) {
    Build();
    // Four files Load must refuse: a folder, a file one byte shorter than the 2289 bytes a save
    // writes, a full-size profile with one byte flipped so its checksum no longer matches, and a
    // path that is never created.
    const std::filesystem::path folder = dir.path() / "folder.pro";
    std::filesystem::create_directory(folder);
    test::WriteFile(dir.path() / "short.pro", std::string(2288, '\0'));
    std::string badSum = Bytes(store.Profiles[3]);
    // XOR with 0x55 changes byte 100 whatever its value, so the stored checksum no longer fits the
    // contents.
    badSum[100] ^= 0x55;
    test::WriteFile(dir.path() / "checksum.pro", badSum);
    const std::filesystem::path missing = dir.path() / "missing.pro";
    window->SelectProfile(1);
    // A visible marker for the current profile: its first button shows "Copy" after the refresh,
    // and every refused load must leave it showing.
    AssignCatalogueFunction(store.Profiles[1].Buttons[0], MenuItem::Copy);
    window->RefreshPages();
    const std::string before = Bytes(store.Current());
    // The warning says it as quelvardctl profile import does: "FILE: why".
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder, "it is a folder, not a file"},
        {dir.path() / "short.pro", "not a valid profile file"},
        {dir.path() / "checksum.pro", "not a valid profile file"},
        {missing, "No such file or directory"},
    };
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file.string());
        messages.shown.clear();
        dialogs.importChoice = file;
        Click(kFrame, "Load");
        // The whole profile, byte for byte, must equal what it was before the load.
        EXPECT_EQ(Bytes(store.Current()), before);
        EXPECT_EQ(Utf16ToUtf8(Surface(kButtonPage).FindControl("Btn1")->Caption), "Copy");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].skinFile, "skin_message_hint.ini");
        EXPECT_EQ(messages.shown[0].message, "Load Profile");
        EXPECT_EQ(messages.shown[0].title, "");  // the box's own "Warning!"
        EXPECT_EQ(messages.shown[0].secondLine, file.string() + ": " + why);
    }
    // The import dialog was opened once per case; none of the failures skipped the dialog or
    // opened it twice.
    EXPECT_EQ(dialogs.imports, 4);
    EXPECT_EQ(syncs, 0);
}

TEST_F(MainWindowTest, LoadOfAGoodFileReplacesTheCurrentProfileInMemoryOnly) {
    Build();
    // Profile 4 gets a first button set to Paste and is exported, so a load into profile 0 can be
    // seen by the Btn1 caption.
    TProfile other = FactoryProfile(4);
    AssignCatalogueFunction(other.Buttons[0], MenuItem::Paste);
    store.Profiles[4] = other;
    window->SelectProfile(4);
    ASSERT_TRUE(store.ExportProfile(dir.path() / "paste.pro").Ok());
    window->SelectProfile(0);
    const std::string fileBefore = ProfileFile(0);
    dialogs.importChoice = dir.path() / "paste.pro";
    Click(kAdvPage, "Load");
    // Loading replaces the contents of the current profile but does not switch to another profile.
    EXPECT_EQ(store.CurrentProfileIndex, 0);
    EXPECT_EQ(Utf16ToUtf8(Surface(kButtonPage).FindControl("Btn1")->Caption), "Paste");
    // Profile 0's file is unchanged and nothing is synced: a load stays in memory until OK or
    // Apply.
    EXPECT_EQ(ProfileFile(0), fileBefore);
    EXPECT_EQ(syncs, 0);
}

TEST_F(MainWindowTest, CancelledDialogsDoNothing) {
    Build();
    const std::string before = Bytes(store.Current());
    // importChoice and exportChoice are left empty, so both fake dialogs answer as cancelled.
    Click(kFrame, "Load");
    Click(kFrame, "Save");
    // Each dialog was still opened exactly once.
    EXPECT_EQ(dialogs.imports, 1);
    EXPECT_EQ(dialogs.exports, 1);
    EXPECT_EQ(Bytes(store.Current()), before);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowTest, SaveWritesTheCurrentProfileByteExact) {
    Build();
    window->SelectProfile(3);
    dialogs.exportChoice = dir.path() / "saved.pro";
    Click(kButtonPage, "Save");
    TProfile saved{};
    const std::string bytes = test::ReadFile(dir.path() / "saved.pro");
    // A saved profile file is always 2289 bytes; parsing must also accept it.
    ASSERT_EQ(bytes.size(), 2289u);
    ASSERT_TRUE(ProfileStore::ParseProfileFile(bytes, saved));
    TProfile current = store.Current();
    // The checksum is taken from the file before comparing, so every other byte of the in-memory
    // profile must match the file.
    current.Checksum = saved.Checksum;
    EXPECT_EQ(Bytes(saved), Bytes(current));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowTest, AFailedSaveIsShownWithItsFileAndTheReason) {
    Build();
    const std::filesystem::path folder = dir.path() / "a folder";
    std::filesystem::create_directory(folder);
    const std::filesystem::path readOnly = dir.path() / "kept.pro";
    test::WriteFile(readOnly, "old");
    // Leaves read permission only, so writing the file fails while the path still exists as a
    // file.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    struct Case {
        std::filesystem::path target;
        std::string reason;
    };
    const Case cases[] = {
        {folder, "it is a folder, not a file"},
        {dir.path() / "no such folder" / "x.pro", "No such file or directory"},
        {readOnly, "the file is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        messages.shown.clear();
        dialogs.exportChoice = c.target;
        Click(kFrame, "Save");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].skinFile, "skin_message_hint.ini");
        EXPECT_EQ(messages.shown[0].message, "Save Profile");
        // The second line starts with "Unable to write to ", then the path and a reason that tells
        // the three failures apart.
        EXPECT_EQ(messages.shown[0].secondLine, "Unable to write to " + c.target.string() + ": " + c.reason);
    }
    // A failed save must leave the folder a folder and the read-only file with its old contents.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(test::ReadFile(readOnly), "old");
}

TEST_F(MainWindowTest, WebLinksOpenOnlyNonEmptyWebAddresses) {
    struct Case {
        const char *www, *help, *control;
        std::vector<std::string> opened;
    };
    // Each control opens only its own address: Help with an empty help address opens nothing even
    // when the web address is set, and the file, bare-path and javascript addresses are refused
    // while web and mail addresses open.
    const Case cases[] = {
        {"https://a.example/", "", "WWW", {"https://a.example/"}},
        {"https://a.example/", "", "Help", {}},
        {"", "http://help.example/x", "Help", {"http://help.example/x"}},
        {"mailto:support@quelvard.example", "", "WWW", {"mailto:support@quelvard.example"}},
        {"file:///etc/passwd", "", "WWW", {}},
        {"/usr/bin/xterm", "", "WWW", {}},
        {"", "javascript:alert(1)", "Help", {}},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control + std::string(" ") + c.www + " " + c.help);
        config.Www = c.www;
        config.Help = c.help;
        urls.opened.clear();
        Click(kFrame, c.control);
        EXPECT_EQ(urls.opened, c.opened);
    }
}

TEST_F(MainWindowTest, LanguageOpensTheLanguageMenuUnderItsControl) {
    Build();
    Click(kFrame, "Language");
    ASSERT_EQ(menus.shown.size(), 1u);
    // The fake records "<menu id> <control name>", so this checks both the menu and the control it
    // was shown under.
    EXPECT_EQ(menus.shown[0], std::to_string(static_cast<int>(PopupMenuId::Language)) + " Language");
    // The mouse states are reset afterwards: nothing stays highlighted.
    EXPECT_FALSE(window->MainSkin()->FindControl("Language")->Area.Over);
}

TEST_F(MainWindowTest, PageHandlersSeeOnlyWhatTheCommonCommandsDecline) {
    Build();
    std::vector<std::string> seen;
    // The handler records each control name the Button page is offered after the common commands
    // have had their turn.
    window->SetPageHandler(kButtonPage, [&](TSkin&, TSkinButton& c) { seen.push_back(c.Name); });
    Click(kButtonPage, "Btn3");
    // A profile tab and Cancel are taken by the common commands and never reach the page handler;
    // Apply is applied first and then passed on to it.
    Click(kButtonPage, "Profile2");
    Click(kButtonPage, "BUTTON_APPLY");  // applied, and then offered to the page too
    Click(kButtonPage, "BUTTON_CANCEL");
    EXPECT_EQ(seen, (std::vector<std::string>{"Btn3", "BUTTON_APPLY"}));
}

}  // namespace
}  // namespace quelvard::testing

namespace quelvard::testing {
namespace {

// The mouse stops answering or vanishes in the middle of the write that OK or Apply
// starts: the files are written all the same, the user gets the window back, and
// the window keeps working.
TEST_F(MainWindowTest, AMouseThatFailsDuringAWriteLeavesTheWindowWorking) {
    Build();
    struct Case {
        const char* faults;
        const char* control;
        bool unplugged;
    };
    const Case cases[] = {
        {"silent-after=3", "BUTTON_APPLY", false},
        {"unplug-after=5", "BUTTON_APPLY", true},
        {"unplug-after=2", "BUTTON_OK", true},
        {"silent-after=0", "BUTTON_OK", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.faults) + " " + c.control);
        // The previous case's receiver is unplugged and the loop is run so the link sees it gone
        // before a receiver with new faults is held.
        receiver->Unplug();
        pump.RunFor(0);
        receiver = Hold(c.faults);
        shell.visible = true;
        // A new level each round, kept in 0..3, so the file check below can only pass if this
        // round's write reached the file.
        store.Current().LightLevel = static_cast<std::uint8_t>((store.Current().LightLevel + 1) % 4);
        const std::uint8_t edited = store.Current().LightLevel;
        host.Calls.clear();
        Click(kFrame, c.control);
        // Runs what the failed write posted, such as an unplug being noticed, before the checks.
        pump.RunFor(0);
        EXPECT_FALSE(link->Sync.LastSyncSucceeded());
        TProfile onDisk{};
        ASSERT_TRUE(ProfileStore::ParseProfileFile(ProfileFile(store.CurrentProfileIndex), onDisk));
        EXPECT_EQ(onDisk.LightLevel, edited);
        ASSERT_FALSE(host.Calls.empty());
        // The user must be blocked first and unblocked at some point, even though the write
        // failed.
        EXPECT_EQ(host.Calls.front(), "block");
        EXPECT_NE(std::find(host.Calls.begin(), host.Calls.end(), "unblock"), host.Calls.end());
        // OK hides the window in any case; an unplug asks the tray to close it.
        EXPECT_EQ(shell.visible, std::string(c.control) != "BUTTON_OK");
        // A "close" call is expected only in the unplug cases.
        EXPECT_EQ(std::find(host.Calls.begin(), host.Calls.end(), "close") != host.Calls.end(), c.unplugged);
        // Still answering: the next tab click works.
        Click(kFrame, "Profile5");
        EXPECT_EQ(store.CurrentProfileIndex, 4);
        // Back to profile 0, so every case starts from the same current profile.
        window->SelectProfile(0);
    }
}


// Every modal a click asks for (a menu, a box, a file or colour dialog, the assignment
// dialog) opens after the click, once the event loop runs: none runs its loop inside the
// click's handlers.
TEST_F(MainWindowTest, EveryModalOpensAfterTheClickThatAskedForIt) {
    struct Case {
        const char* control;
        int surface;
        const char* opens;
    };
    // Each expected label matches one of the labels the opened lambda below gives, and exactly one
    // modal must open per control.
    const Case cases[] = {
        {"Reset", kFrame, "box"},          {"Reset All", kFrame, "box"},
        {"Load", kFrame, "file"},          {"Save", kFrame, "file"},
        {"Language", kFrame, "menu"},      {"Btn3", kButtonPage, "function menu"},
        {"Btn1", kButtonPage, "box"},  // the only left click: the warning
        {"BreathLightColor", kButtonPage, "colour"}, {"DPIColor2", kDpiPage, "colour"},
        {"Macro Edit", kButtonPage, "assignment"},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        messages.shown.clear();
        // Chained assignment clears both file-dialog counters.
        dialogs.imports = dialogs.exports = 0;
        menus.shown.clear();
        menus.functionMenus.clear();
        colors.presets.clear();
        assignments.openings.clear();
        // Labels every kind of modal that has opened since the counters were cleared, in a fixed
        // order, so the result can be compared with the one expected label.
        const auto opened = [&] {
            std::vector<std::string> all;
            if (!messages.shown.empty()) all.push_back("box");
            if (dialogs.imports + dialogs.exports > 0) all.push_back("file");
            if (!menus.shown.empty()) all.push_back("menu");
            if (!menus.functionMenus.empty()) all.push_back("function menu");
            if (!colors.presets.empty()) all.push_back("colour");
            if (!assignments.openings.empty()) all.push_back("assignment");
            return all;
        };
        // Press without running the loop: anything that opened at this point ran inside the
        // click's handlers.
        Press(c.surface, c.control);
        EXPECT_EQ(opened(), std::vector<std::string>{}) << "inside the click";
        // Running the loop once must open the modal the click posted.
        pump.RunFor(0);
        EXPECT_EQ(opened(), std::vector<std::string>{c.opens});
    }
}

// Reset asks first; the reset and its write are a step of their own, void when the window
// was closed (an unplug) while the question was open.
TEST_F(MainWindowTest, AResetAnsweredAfterTheWindowClosedResetsNothing) {
    Build();
    store.Current().LightLevel = 3;
    ASSERT_TRUE(store.SaveProfiles(-1).Ok());
    const std::string before = ProfileFile(store.CurrentProfileIndex);
    messages.answer = MessageBoxAnswer::Ok;
    // The fake box closes the window while it is still open, as an unplug would, and then answers
    // OK.
    messages.whileOpen = [this] { shell.CloseMainWindow(); };
    syncs = 0;
    Click(kFrame, "Reset");
    ASSERT_EQ(messages.shown.size(), 1u);
    // Neither memory nor the file nor the mouse changed after that OK answer.
    EXPECT_EQ(store.Current().LightLevel, 3);
    EXPECT_EQ(ProfileFile(store.CurrentProfileIndex), before);
    EXPECT_EQ(syncs, 0);
    // Shown again, the same answer resets and writes.
    messages.whileOpen = nullptr;
    // The window is shown again, and with no closing while the box is open the same OK must reset
    // the profile and write it once.
    shell.visible = true;
    Click(kFrame, "Reset");
    EXPECT_NE(store.Current().LightLevel, 3);
    EXPECT_EQ(syncs, 1);
}


// The control whose click opened a menu or a box is drawn lit while it is open (the end of
// the click reset it), and as before once it has closed.
TEST_F(MainWindowTest, TheControlThatOpenedAModalIsDrawnLitWhileItIsOpen) {
    Build();
    Click(kButtonPage, "Btn3");
    // The fake recorded Area.Over when the function menu opened: Btn3 was lit under the open menu.
    ASSERT_EQ(menus.pressedUnder, std::vector<bool>{true});
    EXPECT_FALSE(Surface(kButtonPage).FindControl("Btn3")->Area.Over);
    // Once the menu has closed, Btn3 is neither lit nor left checked.
    EXPECT_FALSE(Surface(kButtonPage).FindControl("Btn3")->Checked);
    bool resetLit = false;
    // Captures whether Reset is lit at the moment the box is open, since afterwards it must be
    // drawn as before.
    messages.whileOpen = [&] { resetLit = Surface(kFrame).FindControl("Reset")->Area.Over; };
    Click(kFrame, "Reset");
    EXPECT_TRUE(resetLit);
    EXPECT_FALSE(Surface(kFrame).FindControl("Reset")->Area.Over);
}

}  // namespace
}  // namespace quelvard::testing
