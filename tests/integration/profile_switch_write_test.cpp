// SPDX-License-Identifier: GPL-3.0-or-later
// The write of an automatic switch: one given profile into the mouse, and nothing else
// (no profile file, no config.ini, no pointer settings, the current profile kept).
#include <algorithm>
#include <filesystem>

#include "device_link_fixture.h"

namespace quelvard::test {
namespace {

struct OutcomeRecorder : ProfileWriteObserver {
    std::vector<SyncOutcome> Outcomes;
    void ProfileWriteEnded(SyncOutcome outcome) override { Outcomes.push_back(outcome); }
};

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        names.push_back(entry.path().lexically_relative(dir).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ProfileSwitchWriteTest : public DeviceLinkTest {};

TEST_F(ProfileSwitchWriteTest, WritesExactlyTheCommandsOfThatProfileAndSavesNothing) {
    // Profile 4 (index 3) made unlike the current one, so a write of the wrong one shows.
    TProfile& p = store.Profiles[3];
    p.DpiStage = 4;
    p.LightLevel = 1;
    p.DpiStages[2].DpiIndex = 5;
    p.Buttons[6].Function.KeyCode = 0;
    p.Buttons[6].Function.EventCount = 0;
    const std::vector<std::string> filesBefore = FilesIn(dir.path());
    OutcomeRecorder observer;
    link->Sync.SetWriteObserver(&observer);
    auto receiver = Hold();

    ASSERT_TRUE(link->Sync.SyncProfileIndexToDevice(3));
    const std::vector<std::string> switched = CommandsOf(*receiver);
    EXPECT_EQ(store.CurrentProfileIndex, 0);
    EXPECT_EQ(FilesIn(dir.path()), filesBefore);
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"block", "unblock"}));
    EXPECT_EQ(observer.Outcomes, std::vector<SyncOutcome>{SyncOutcome::Written});
    EXPECT_EQ(link->Sync.LastSyncCommandsWritten(), static_cast<long>(switched.size()));
    EXPECT_EQ(receiver->Firmware().ActiveStage(), 4);

    // The same profile written as Apply writes the current one: the same commands.
    store.CurrentProfileIndex = 3;
    ASSERT_TRUE(link->Sync.SyncProfileToDevice(false));
    const std::vector<std::string> all = CommandsOf(*receiver);
    ASSERT_EQ(all.size(), 2 * switched.size());
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(switched.size()), all.end()), switched);

    // And the current profile 1 writes other commands.
    store.CurrentProfileIndex = 0;
    ASSERT_TRUE(link->Sync.SyncProfileToDevice(false));
    const std::vector<std::string> first = CommandsOf(*receiver);
    EXPECT_NE(std::vector<std::string>(first.begin() + static_cast<long>(all.size()), first.end()), switched);
    link->Sync.SetWriteObserver(nullptr);
}

TEST_F(ProfileSwitchWriteTest, RefusedInsideAnotherWriteOrOutOfRange) {
    OutcomeRecorder observer;
    link->Sync.SetWriteObserver(&observer);
    auto receiver = Hold();
    {
        ProfileSync::UserHold running(link->Sync);
        EXPECT_FALSE(link->Sync.SyncProfileIndexToDevice(1));
    }
    EXPECT_FALSE(link->Sync.SyncProfileIndexToDevice(-1));
    EXPECT_FALSE(link->Sync.SyncProfileIndexToDevice(kProfileCount));
    EXPECT_TRUE(CommandsOf(*receiver).empty());
    EXPECT_TRUE(observer.Outcomes.empty());
    link->Sync.SetWriteObserver(nullptr);
}

TEST_F(ProfileSwitchWriteTest, AMouseThatStopsAnsweringEndsTheWriteAndSaysSo) {
    OutcomeRecorder observer;
    link->Sync.SetWriteObserver(&observer);
    auto receiver = Hold("silent-after=5");
    EXPECT_FALSE(link->Sync.SyncProfileIndexToDevice(2));
    EXPECT_EQ(CommandsOf(*receiver).size(), 6u);  // five answered, the sixth not
    EXPECT_EQ(observer.Outcomes, std::vector<SyncOutcome>{SyncOutcome::NotAnswered});
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"block", "unblock"}));
    link->Sync.SetWriteObserver(nullptr);
}

}  // namespace
}  // namespace quelvard::test
