// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole profile into a virtual receiver: the command order, the settles, the
// stop at the first unacknowledged command, and what the firmware ends up holding.
#include <filesystem>

#include "device_link_fixture.h"
#include "macros/key_table.h"

namespace quelvard::test {
namespace {

class ProfileSyncTest : public DeviceLinkTest {
protected:
    // The fake-clock time a write of these commands takes at latency 1.
    static std::int64_t ProtocolTime(const std::vector<std::string>& commands) {
        std::int64_t ms = 0;
        for (const std::string& c : commands) {
            ms += 1;
            if (c.starts_with("31") || c.starts_with("52") || c.starts_with("53")) ms += 100;
        }
        return ms;
    }
};

TEST_F(ProfileSyncTest, FactoryProfileOneWithSingleColour) {
    auto receiver = Hold();
    const std::int64_t t0 = pump.Now();
    EXPECT_TRUE(link->Sync.SyncProfileToDevice(false));
    const auto commands = CommandsOf(*receiver);
    const std::vector<std::string> head(commands.begin(), commands.begin() + 7);
    EXPECT_EQ(head, (std::vector<std::string>{"B2 00 09 09 00 05", "B2 01 09 09 00 04", "B2 02 09 09 00 00",
                                              "B2 03 09 09 00 01", "B2 04 09 09 00 02", "B2 05 09 09 00 03",
                                              "31 04 04 20 00 00"}));
    EXPECT_EQ(commands.back(), "B2 02 09 09 00 00");
    for (std::size_t i = 7; i + 1 < commands.size(); ++i) {
        EXPECT_TRUE(commands[i].starts_with("51") || commands[i].starts_with("52") || commands[i].starts_with("53"))
            << commands[i];
    }
    EXPECT_EQ(pump.Now() - t0, ProtocolTime(commands));
    EXPECT_TRUE(receiver->Firmware().Log().empty());
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"block", "pointer", "unblock"}));
    EXPECT_TRUE(std::filesystem::exists(store.ProfileFileName(4)));
}

TEST_F(ProfileSyncTest, FirmwareHoldsEveryButtonFunctionOfTheProfile) {
    // Slot 4 gets a four-event list, slot 5 nothing, the others keep the factory ones.
    TProfile& p = store.Current();
    TButtonFunction& events = p.Buttons[4].Function;
    events.KeyCode = 0;
    events.EventCount = 4;
    const std::uint8_t ctrl = KeyNameAndCode(0xA2, false).Code, c = KeyNameAndCode('C', false).Code;
    const std::uint8_t list[4] = {ctrl, c, c, ctrl};
    std::copy(list, list + 4, events.Events);
    events.PressMask[0] = 3;
    p.Buttons[5].Function.KeyCode = 0;
    p.Buttons[5].Function.EventCount = 0;
    auto receiver = Hold();
    ASSERT_TRUE(link->Sync.SyncProfileToDevice(false));
    const auto& buttons = receiver->Firmware().Buttons();
    for (int slot = 0; slot < kButtonCount; ++slot) {
        const TButtonFunction& f = p.Buttons[slot].Function;
        const auto& got = buttons[static_cast<std::size_t>(slot)];
        if (f.KeyCode != 0) {
            EXPECT_EQ(got.Type, ReceiverFirmware::Button::Kind::SingleKey) << slot;
            EXPECT_EQ(got.WireKey, WireKeyNumber(f.KeyCode)) << slot;
        } else if (f.EventCount == 0) {
            EXPECT_EQ(got.Type, ReceiverFirmware::Button::Kind::Nothing) << slot;
        } else {
            ASSERT_EQ(got.Type, ReceiverFirmware::Button::Kind::Events) << slot;
            ASSERT_EQ(got.Events.size(), f.EventCount) << slot;
            for (int i = 0; i < f.EventCount; ++i) EXPECT_EQ(got.Events[i], WireKeyNumber(f.Events[i])) << slot;
            EXPECT_TRUE(std::equal(got.PressMask.begin(), got.PressMask.end(), f.PressMask)) << slot;
        }
    }
    EXPECT_EQ(buttons[4].Events, (std::vector<std::uint8_t>{58, 48, 48, 58}));
    EXPECT_EQ(receiver->Firmware().ActiveStage(), p.DpiStage);
}

TEST_F(ProfileSyncTest, DpiIndicatorSendsStageColours) {
    config.DpiIndicator = 1;
    auto receiver = Hold();
    ASSERT_TRUE(link->Sync.SyncProfileToDevice(false));
    const TProfile& p = store.Current();
    const auto commands = CommandsOf(*receiver);
    EXPECT_EQ(commands[1], "B2 01 09 04 00 04");
    for (int stage = 0; stage < kDpiStageCount; ++stage) {
        const auto& s = receiver->Firmware().Stages()[static_cast<std::size_t>(stage)];
        EXPECT_EQ(s.Red, p.DpiStages[stage].Color[0]);
        EXPECT_EQ(s.Green, p.DpiStages[stage].Color[1]);
        EXPECT_EQ(s.Blue, p.DpiStages[stage].Color[2]);
    }
}

TEST_F(ProfileSyncTest, MouseFallingSilentAfterTwoCommandsGetsExactlyThree) {
    auto receiver = Hold("silent-after=2");
    const std::int64_t t0 = pump.Now();
    EXPECT_FALSE(link->Sync.SyncProfileToDevice(false));
    EXPECT_EQ(CommandsOf(*receiver), (std::vector<std::string>{"B2 00 09 09 00 05", "B2 01 09 09 00 04",
                                                               "B2 02 09 09 00 00"}));
    EXPECT_EQ(pump.Now() - t0, 1 + 1 + 3000);
    EXPECT_EQ(host.Calls.back(), "unblock");
}

TEST_F(ProfileSyncTest, StopsAtTheFirstUnacknowledgedButtonCommand) {
    // Seven device commands, then the first slot's command is the 8th.
    auto receiver = Hold("drop=8");
    EXPECT_FALSE(link->Sync.SyncProfileToDevice(false));
    EXPECT_EQ(receiver->Written().size(), 8u);
    EXPECT_EQ(link->Sync.LastSyncCommandsWritten(), 8);
    // The next write goes through: only that one acknowledgement was lost.
    EXPECT_TRUE(link->Sync.SyncProfileToDevice(false));
}

TEST_F(ProfileSyncTest, NoMouseStillSavesAndUnblocks) {
    EXPECT_FALSE(link->Sync.SyncProfileToDevice(false));
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"block", "pointer", "unblock"}));
    for (int i = 0; i < kProfileCount; ++i) EXPECT_TRUE(std::filesystem::exists(store.ProfileFileName(i)));
}

TEST_F(ProfileSyncTest, SaveSettingsWritesStartProfileAndAFailureStillUnblocks) {
    config.DpiIndicator = 1;
    store.CurrentProfileIndex = 3;
    EXPECT_FALSE(link->Sync.SyncProfileToDevice(true));
    const std::string ini = ReadFile(paths.ConfigIni());
    EXPECT_NE(ini.find("CurrentProfile=3"), std::string::npos) << ini;
    EXPECT_NE(ini.find("DPI Indicator=1"), std::string::npos) << ini;

    // config.ini cannot be written: the error goes on, the user is unblocked first.
    host.Calls.clear();
    std::filesystem::remove(paths.ConfigIni());
    std::filesystem::create_directory(paths.ConfigIni());
    EXPECT_ANY_THROW(link->Sync.SyncProfileToDevice(true));
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"block", "unblock"}));
}

TEST_F(ProfileSyncTest, UnplugInTheMiddleEndsTheWrite) {
    auto receiver = Hold("unplug-after=9");
    EXPECT_FALSE(link->Sync.SyncProfileToDevice(false));
    EXPECT_EQ(receiver->Written().size(), 9u);
    EXPECT_FALSE(link->Connection.IsMouseConnected());
}

// How a write ended, told once per write that ran: only the mouse that stops answering
// while its receiver stays is "did not take it"; an unplug, an exit and a missing mouse
// are other endings.
struct RecordingWriteObserver : ProfileWriteObserver {
    std::vector<SyncOutcome> Outcomes;
    void ProfileWriteEnded(SyncOutcome outcome) override { Outcomes.push_back(outcome); }
};

TEST_F(ProfileSyncTest, EachWriteThatRanTellsHowItEnded) {
    struct Row {
        const char* Name;
        const char* Faults;  // nullptr: no receiver at all
        int ExitAfterMs;     // > 0: an exit is asked for this long after the write starts
        SyncOutcome Outcome;
    };
    const Row rows[] = {
        {"answered", "", 0, SyncOutcome::Written},
        {"silent after 5", "silent-after=5", 0, SyncOutcome::NotAnswered},
        {"one echo dropped", "drop=8", 0, SyncOutcome::NotAnswered},
        {"unplugged after 9", "unplug-after=9", 0, SyncOutcome::ReceiverGone},
        {"exit during the write", "", 3, SyncOutcome::Ended},
        {"exit during a silent wait", "silent-after=2", 1000, SyncOutcome::Ended},
        {"no mouse", nullptr, 0, SyncOutcome::NoMouse},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        RecordingWriteObserver observer;
        link->Sync.SetWriteObserver(&observer);
        state.ExitRequested = false;
        std::shared_ptr<VirtualReceiver> receiver;
        if (row.Faults != nullptr) receiver = Hold(row.Faults);
        std::unique_ptr<Timer> exit = pump.CreateTimer([this] { state.ExitRequested = true; }, true);
        if (row.ExitAfterMs > 0) exit->Start(row.ExitAfterMs);

        EXPECT_EQ(link->Sync.SyncProfileToDevice(false), row.Outcome == SyncOutcome::Written);
        EXPECT_EQ(link->Sync.LastSyncOutcome(), row.Outcome);
        EXPECT_EQ(observer.Outcomes, std::vector<SyncOutcome>{row.Outcome});
        EXPECT_EQ(MouseLeftIncomplete(row.Outcome), row.Outcome == SyncOutcome::NotAnswered);
        link->Sync.SetWriteObserver(nullptr);
        if (receiver) receiver->Unplug();
        pump.RunFor(0);
    }
}

TEST_F(ProfileSyncTest, AWriteThatNeverRanTellsNothing) {
    RecordingWriteObserver observer;
    link->Sync.SetWriteObserver(&observer);
    auto receiver = Hold("silent-after=0");
    {
        // Refused: another write (or the pause before one) runs.
        ProfileSync::UserHold running(link->Sync);
        EXPECT_FALSE(link->Sync.SyncProfileToDevice(false));
    }
    // An arrival's write given up in its pause.
    EXPECT_FALSE(link->Sync.SyncAfterPause([] { return false; }));
    EXPECT_TRUE(observer.Outcomes.empty());
    // The same receiver written after its pause: told once, as unanswered.
    EXPECT_FALSE(link->Sync.SyncAfterPause([] { return true; }));
    EXPECT_EQ(observer.Outcomes, std::vector<SyncOutcome>{SyncOutcome::NotAnswered});
    link->Sync.SetWriteObserver(nullptr);
}

}  // namespace
}  // namespace quelvard::test
