// SPDX-License-Identifier: GPL-3.0-or-later
// What may arrive while the first write of a receiver runs (a double click on the tray, an
// Apply, the tray's Exit, a later start's show request, a termination signal, an unplug),
// each injected from the loop while a command waits for its answer or during the pause
// before the write. Whatever comes, the mouse holds the commands of one profile, whole or
// cut at a command boundary, never a mix of two; the files hold the profiles in memory; and
// the windows are usable again afterwards (or the application is ending).

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/device_commands.h"
#include "profiles/profile_store.h"
#include "shell_device_fixture.h"

namespace quelvard {
namespace {

// The commands one whole write of `profile` sends, in order.
std::vector<DeviceCommand> WholeWrite(const TProfile& profile, bool dpiIndicator) {
    std::vector<DeviceCommand> commands;
    for (int stage = 0; stage < kDpiStageCount; ++stage) commands.push_back(DpiStageCommand(profile, stage, dpiIndicator));
    commands.push_back(DeviceSettingsCommand(profile));
    const CommandSink record = [&commands](const DeviceCommand& c) {
        commands.push_back(c);
        return true;
    };
    for (int slot = 0; slot < kButtonCount; ++slot) EXPECT_TRUE(SendProfileButtonFunction(profile, slot, record));
    commands.push_back(DpiStageCommand(profile, profile.DpiStage, dpiIndicator));
    return commands;
}

std::vector<DeviceCommand> CommandsOf(const std::vector<VirtualReceiver::OutputReport>& reports) {
    std::vector<DeviceCommand> commands;
    for (const auto& report : reports) {
        DeviceCommand c{};
        std::copy(report.begin() + 1, report.end(), c.begin());  // after the report ID
        commands.push_back(c);
    }
    return commands;
}

enum class Action { TrayDoubleClick, Apply, TrayExit, ShowRequest, Terminate, Unplug };
enum class MouseHolds { Whole, CutAtBoundary };

struct Case {
    const char* name;
    Action action;
    long atCommand;  // injected while this many commands are written (0: during the pause)
    bool hide;       // started with "Hide": the arrival does not show the window
    MouseHolds mouse;
    bool windowShownAfter;
    bool exitRequested;
};

class WriteGuardTest : public ShellDeviceTest, public ::testing::WithParamInterface<Case> {
protected:
    // Whether the frame and every page are drawn blocked (true) or as their controls are.
    bool EverySurfaceBlocked(bool blocked) const {
        if (window.MainSkin() == nullptr || window.MainSkin()->Blocked() != blocked) return false;
        for (int page = 0; page < kPageCount; ++page) {
            const TSkin* skin = window.PageSkin(page);
            if (skin == nullptr || skin->Blocked() != blocked) return false;
        }
        return true;
    }
};

TEST_P(WriteGuardTest, AnActionDuringTheFirstWriteNeverMixesTwoProfiles) {
    const Case& c = GetParam();
    // The current profile differs from the start profile that a reload would make current.
    store.CurrentProfileIndex = 2;
    TProfile& third = store.Profiles[2];
    third.DpiStage = 4;
    third.ReportRate = 2;
    std::memcpy(&third.Buttons[0], &store.Profiles[0].Buttons[1], sizeof third.Buttons[0]);
    std::memcpy(&third.Buttons[1], &store.Profiles[0].Buttons[0], sizeof third.Buttons[1]);
    ASSERT_TRUE(store.SaveProfiles(-1).Ok());  // as applied before
    const std::vector<DeviceCommand> whole = WholeWrite(third, config.DpiIndicator != 0);
    ASSERT_NE(whole, WholeWrite(store.Profiles[0], config.DpiIndicator != 0));
    if (c.hide) link.Connection.ShowOnFirstConnect = false;

    VirtualReceiverConfig slow;
    slow.LatencyMs = 4;
    std::shared_ptr<VirtualReceiver> receiver;
    bool acted = false, applyAccepted = false, shownDuringWrite = false, enabledDuringWrite = false;
    bool drawnEnabledDuringWrite = false;
    QTimer action;
    QObject::connect(&action, &QTimer::timeout, [&] {
        if (link.Sync.Writing()) {
            shownDuringWrite |= form.isVisible();
            enabledDuringWrite |= form.isEnabled() || menus.TrayMenu().isEnabled();
            drawnEnabledDuringWrite |= !EverySurfaceBlocked(true);
        }
        if (acted || receiver == nullptr || !link.Connection.IsMouseConnected() || !link.Sync.Writing() ||
            static_cast<long>(receiver->Written().size()) < c.atCommand)
            return;
        acted = true;
        switch (c.action) {
        case Action::TrayDoubleClick: tray.Activated(QSystemTrayIcon::DoubleClick); break;
        case Action::Apply: applyAccepted = link.Sync.SyncProfileToDevice(true); break;
        case Action::TrayExit: menus.ExitItem().trigger(); break;
        case Action::ShowRequest: tray.RequestShow(); break;
        case Action::Terminate: form.ExitApplication(); break;
        case Action::Unplug: receiver->Unplug(); break;
        }
    });
    action.start(0);
    receiver = backend.Plug(slow, config.Vid, config.Pid);

    // The write is over once nothing is held and the loop has run the posted work: what
    // its end queued (a show request that waited) runs before what is queued after it, and
    // a second round runs what that queued in turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return acted && !link.Sync.Writing(); }, 20000));
    bool queuedWorkRan = false;
    QTimer::singleShot(0, [&queuedWorkRan] { QTimer::singleShot(0, [&queuedWorkRan] { queuedWorkRan = true; }); });
    ASSERT_TRUE(QTest::qWaitFor([&queuedWorkRan] { return queuedWorkRan; }, 20000));
    action.stop();

    const std::vector<DeviceCommand> written = CommandsOf(receiver->Written());
    if (c.mouse == MouseHolds::Whole) {
        EXPECT_EQ(written, whole);
    } else {
        // Stopped between two commands: the one in flight was answered, no other followed.
        ASSERT_EQ(static_cast<long>(written.size()), c.atCommand);
        EXPECT_EQ(written, std::vector<DeviceCommand>(whole.begin(), whole.begin() + c.atCommand));
        if (c.action != Action::Unplug) {
            EXPECT_EQ(receiver->Acknowledged(), c.atCommand);
        }
    }
    EXPECT_FALSE(applyAccepted);
    EXPECT_FALSE(shownDuringWrite);
    EXPECT_FALSE(enabledDuringWrite);  // the user was kept out from the pause to the end
    EXPECT_FALSE(drawnEnabledDuringWrite);  // and every surface drew its controls disabled
    EXPECT_EQ(form.isVisible(), c.windowShownAfter);
    EXPECT_EQ(form.ExitRequested(), c.exitRequested);
    EXPECT_EQ(state.ExitRequested, c.exitRequested);
    // Usable again: nothing stays disabled, no busy cursor.
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(menus.TrayMenu().isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(EverySurfaceBlocked(false));
    // The files hold the profiles as they are in memory, each whole.
    ProfileStore onDisk(paths);
    ASSERT_TRUE(onDisk.LoadProfiles(-1).Ok());
    for (std::size_t i = 0; i < onDisk.Profiles.size(); ++i) {
        EXPECT_EQ(std::memcmp(&onDisk.Profiles[i], &store.Profiles[i], sizeof(TProfile)), 0) << "profile " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ActionsDuringAWrite, WriteGuardTest,
    ::testing::Values(
        Case{"DoubleClickOnTheTray", Action::TrayDoubleClick, 8, true, MouseHolds::Whole, false, false},
        Case{"DoubleClickDuringThePause", Action::TrayDoubleClick, 0, true, MouseHolds::Whole, false, false},
        Case{"Apply", Action::Apply, 8, false, MouseHolds::Whole, true, false},
        Case{"ApplyDuringThePause", Action::Apply, 0, false, MouseHolds::Whole, true, false},
        Case{"ShowRequestWaitsForTheEnd", Action::ShowRequest, 8, true, MouseHolds::Whole, true, false},
        Case{"ShowRequestDuringThePause", Action::ShowRequest, 0, true, MouseHolds::Whole, true, false},
        Case{"TrayExit", Action::TrayExit, 8, false, MouseHolds::CutAtBoundary, false, true},
        Case{"TerminationSignal", Action::Terminate, 11, false, MouseHolds::CutAtBoundary, false, true},
        Case{"ExitDuringThePause", Action::Terminate, 0, false, MouseHolds::CutAtBoundary, false, true},
        Case{"Unplug", Action::Unplug, 9, false, MouseHolds::CutAtBoundary, false, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelvard
