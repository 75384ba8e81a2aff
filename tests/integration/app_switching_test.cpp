// SPDX-License-Identifier: GPL-3.0-or-later
// A profile per application put together: the rules file, a focus route, the switcher and
// its writes into a virtual mouse, with the application's own writes and the connection
// fed in as the application feeds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app_rules/app_rules_file.h"
#include "device_link_fixture.h"
#include "support/scripted_focus_route.h"
#include "switching/app_switching.h"

namespace quelvard::test {
namespace {

constexpr std::int64_t kOwnPid = 4242;

// Forwards the connection to the switching as the tray application does, besides the host.
struct ForwardingHost : RecordingHost {
    AppSwitching* switching = nullptr;
    void UpdateOnlineState(bool connected) override {
        RecordingHost::UpdateOnlineState(connected);
        if (switching != nullptr) switching->OnlineStateChanged(connected);
    }
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AppSwitchingTest : public DeviceLinkTest {
protected:
    AppSwitchingTest() {
        // Each profile i leaves the mouse on DPI stage i: what it holds shows which.
        for (int i = 0; i < kProfileCount; ++i) store.Profiles[static_cast<std::size_t>(i)].DpiStage = i;
        store.CurrentProfileIndex = 1;
        link->Connection.SetObserver(&forwarding);
    }
    ~AppSwitchingTest() override {
        link->Sync.SetWriteObserver(nullptr);
        link->Connection.SetObserver(nullptr);
    }
    void Make(bool routeFails = false) {
        auto made = std::make_unique<ScriptedFocusRoute>();
        made->startFails = routeFails;
        route = made.get();
        switching = std::make_unique<AppSwitching>(AppSwitching::Context{
            pump, paths.AppProfilesFile(), link->Sync, store, std::move(made),
            FocusRouteChoice{FocusRouteKind::X11, "a test"}, kOwnPid, {"quelvard-mouse"},
            [this](const std::string& message) { reports.push_back(message); }});
        forwarding.switching = switching.get();
        link->Sync.SetWriteObserver(switching.get());
        switching->Start();
    }
    void Rules(const std::string& text) {
        std::filesystem::create_directories(paths.AppProfilesFile().parent_path());
        std::ofstream(paths.AppProfilesFile(), std::ios::binary) << text;
    }
    // A receiver arrives and is written as at an arrival.
    std::shared_ptr<VirtualReceiver> Arrive() {
        auto receiver = Plug();
        link->Connection.Enumerate();
        pump.RunFor(0);
        EXPECT_TRUE(link->Connection.IsMouseConnected());
        return receiver;
    }
    void Focus(std::vector<std::string> ids, std::optional<std::int64_t> pid = 1000) {
        route->onFocus(FocusedApp{std::move(ids), pid});
    }
    int HeldStage(const VirtualReceiver& receiver) { return receiver.Firmware().ActiveStage(); }

    ForwardingHost forwarding;
    ScriptedFocusRoute* route = nullptr;
    std::unique_ptr<AppSwitching> switching;
    std::vector<std::string> reports;
};

TEST_F(AppSwitchingTest, ARuledApplicationGetsItsProfileAndOthersTheUsersOwnWithoutTouchingAFile) {
    Rules("3 Steam_App_570\n5 firefox\n");
    Make();
    auto receiver = Arrive();
    EXPECT_EQ(HeldStage(*receiver), 1);  // the arrival wrote the user's own profile 2
    ASSERT_TRUE(switching->Held());
    EXPECT_EQ(*switching->Held(), (HeldProfile{1, ""}));
    // Written files are the arrival's own; nothing after it may change one.
    const auto profile3 = ReadAll(store.ProfileFileName(2));
    const auto config = ReadAll(paths.ConfigIni());

    Focus({"steam_app_570", "steam"});
    pump.RunFor(ProfileSwitcher::kSettleMs + 1);
    EXPECT_EQ(HeldStage(*receiver), 2);
    EXPECT_EQ(*switching->Held(), (HeldProfile{2, "steam_app_570"}));
    EXPECT_EQ(store.CurrentProfileIndex, 1);

    Focus({"xterm", "XTerm"});
    pump.RunFor(ProfileSwitcher::kSettleMs + 1);
    EXPECT_EQ(HeldStage(*receiver), 1);
    EXPECT_EQ(*switching->Held(), (HeldProfile{1, ""}));
    EXPECT_EQ(ReadAll(store.ProfileFileName(2)), profile3);
    EXPECT_EQ(ReadAll(paths.ConfigIni()), config);
    EXPECT_TRUE(reports.empty());
}

TEST_F(AppSwitchingTest, OwnWindowsNeverSwitchAndTheRecentListKeepsOthersOnceEach) {
    Rules("4 firefox\n");
    Make();
    auto receiver = Arrive();
    const std::size_t written = receiver->Written().size();
    Focus({"quelvard-mouse"}, kOwnPid);              // ours by pid (X11)
    Focus({"QUELVARD-MOUSE"}, std::nullopt);         // ours by id (Wayland gives no pid)
    pump.RunFor(ProfileSwitcher::kSettleMs * 2);
    EXPECT_EQ(receiver->Written().size(), written);
    EXPECT_TRUE(switching->RecentApps().empty());

    for (const char* id : {"a", "b", "A", "c", "d", "e", "f", "g", "h", "i", "firefox"}) Focus({id});
    const std::deque<std::string> recent = switching->RecentApps();
    EXPECT_EQ(recent, (std::deque<std::string>{"firefox", "i", "h", "g", "f", "e", "d", "c"}));
    // Focus moving away to our own window leaves the settled application's profile alone.
    pump.RunFor(ProfileSwitcher::kSettleMs + 1);
    EXPECT_EQ(HeldStage(*receiver), 3);
    Focus({"quelvard-mouse"}, kOwnPid);
    Focus({}, std::nullopt);
    pump.RunFor(ProfileSwitcher::kSettleMs * 2);
    EXPECT_EQ(HeldStage(*receiver), 3);
}

TEST_F(AppSwitchingTest, TheRulesFileIsReadAgainAndItsProblemsAreToldOnceWithTheirLine) {
    Rules("2 game\n");
    Make();
    auto receiver = Arrive();
    Focus({"game"});
    pump.RunFor(ProfileSwitcher::kSettleMs + 1);
    EXPECT_EQ(HeldStage(*receiver), 1);  // profile 2 is the user's own too

    // quelvardctl app set game 4, with a bad line a hand edit left.
    Rules("4 game\n9 other\n");
    switching->RulesFileChanged();
    pump.RunFor(0);
    EXPECT_EQ(HeldStage(*receiver), 3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(paths.AppProfilesFile().string() + ":2:"), std::string::npos) << reports[0];
    switching->RulesFileChanged();  // the same problem again: not told again
    EXPECT_EQ(reports.size(), 1u);

    // A folder where the file should be: the rules read before stay, and that is told.
    std::filesystem::remove(paths.AppProfilesFile());
    std::filesystem::create_directory(paths.AppProfilesFile());
    switching->RulesFileChanged();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[1].find("the rules read before stay"), std::string::npos) << reports[1];
    EXPECT_EQ(switching->Rules().ProfileFor("game"), 3);
    std::string error;
    EXPECT_FALSE(switching->SetEnabled(false, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(paths.AppProfilesFile()));
}

TEST_F(AppSwitchingTest, TurnedOffInTheFileTheUsersOwnComesBackAndOnAgainTheApplications) {
    Rules("# mine\n3 game\n");
    Make();
    auto receiver = Arrive();
    Focus({"game"});
    pump.RunFor(ProfileSwitcher::kSettleMs + 1);
    ASSERT_EQ(HeldStage(*receiver), 2);
    std::string error;
    ASSERT_TRUE(switching->SetEnabled(false, error)) << error;
    EXPECT_FALSE(switching->Enabled());
    pump.RunFor(0);
    EXPECT_EQ(HeldStage(*receiver), 1);
    EXPECT_EQ(ReadAll(paths.AppProfilesFile()), "# mine\nswitching = off\n3 game\n");
    ASSERT_TRUE(switching->SetEnabled(true, error)) << error;
    pump.RunFor(0);
    EXPECT_EQ(HeldStage(*receiver), 2);
}

TEST_F(AppSwitchingTest, AnArrivalWritesTheUsersOwnThenTheFocusedApplicationsAndAnUnplugForgets) {
    Rules("5 game\n");
    Make();
    Focus({"game"});
    pump.RunFor(ProfileSwitcher::kSettleMs + 1);  // no mouse: nothing to write
    auto receiver = Arrive();
    // The arrival's write of profile 2, then profile 5 for the focused game.
    EXPECT_EQ(HeldStage(*receiver), 4);
    EXPECT_EQ(*switching->Held(), (HeldProfile{4, "game"}));
    receiver->Unplug();
    pump.RunFor(0);
    EXPECT_FALSE(switching->Held());

    // A mouse that stops answering in the middle of a switch: one write, no retry loop.
    Focus({"other"});
    auto silent = Plug("silent-after=40");
    link->Connection.Enumerate();
    pump.RunFor(ProfileSwitcher::kSettleMs * 20);
    const std::size_t written = silent->Written().size();
    pump.RunFor(ProfileSwitcher::kSettleMs * 20);
    EXPECT_EQ(silent->Written().size(), written);
}

TEST_F(AppSwitchingTest, ARouteThatCannotStartOrStopsIsSaidAndNothingSwitches) {
    // Without rules it is said where rules are set up, not on the log.
    Make(/*routeFails=*/true);
    EXPECT_EQ(switching->RouteName(), "");
    EXPECT_EQ(switching->RouteStatus(), "scripted: the desktop said no");
    EXPECT_TRUE(reports.empty());
    // With rules that now cannot act, on the log too.
    switching.reset();
    Rules("2 game\n");
    Make(/*routeFails=*/true);
    EXPECT_EQ(reports, std::vector<std::string>{"no profile per application: scripted: the desktop said no"});

    reports.clear();
    switching.reset();
    Make();
    EXPECT_EQ(switching->RouteName(), "scripted");
    route->onLost("the display went away");
    EXPECT_EQ(switching->RouteName(), "");
    EXPECT_EQ(switching->RouteStatus(), "scripted stopped: the display went away");
    EXPECT_EQ(reports, std::vector<std::string>{"scripted stopped: the display went away"});
}

TEST_F(AppSwitchingTest, ASwitchWritesFromTheLoopAndNotAfterItsOwnerIsGone) {
    Rules("3 game\n");
    Make();
    auto receiver = Arrive();
    Focus({"game"});
    pump.RunFor(ProfileSwitcher::kSettleMs + 1);
    ASSERT_EQ(HeldStage(*receiver), 2);
    const std::size_t written = receiver->Written().size();
    std::string error;
    ASSERT_TRUE(switching->SetEnabled(false, error)) << error;
    EXPECT_EQ(receiver->Written().size(), written) << "written inside the call that asked for it";
    forwarding.switching = nullptr;
    link->Sync.SetWriteObserver(nullptr);
    switching.reset();
    pump.RunFor(0);
    EXPECT_EQ(receiver->Written().size(), written);
}

TEST_F(AppSwitchingTest, RulesAddedAndRemovedGoThroughTheFileAndBadIdsAreRefusedWithTheirReason) {
    Rules("# kept\n2 old\n");
    Make();
    std::string error;
    ASSERT_TRUE(switching->SetRule("Game", 4, error)) << error;
    EXPECT_EQ(switching->Rules().ProfileFor("game"), 4);
    ASSERT_TRUE(switching->RemoveRule("OLD", error)) << error;
    EXPECT_FALSE(switching->Rules().ProfileFor("old"));
    EXPECT_EQ(ReadAll(paths.AppProfilesFile()), "# kept\n5 Game\n");
    struct Bad {
        const char* name;
        std::string id;
        int profile;
    };
    const Bad bad[] = {{"an empty id", "", 0},
                       {"an id longer than a rule holds", std::string(kAppIdLimit + 1, 'x'), 0},
                       {"bytes that are not UTF-8", "\xff\xfe", 0},
                       {"a profile outside 1..5", "game", 5}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        error.clear();
        EXPECT_FALSE(switching->SetRule(b.id, b.profile, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadAll(paths.AppProfilesFile()), "# kept\n5 Game\n");
    }
}

}  // namespace
}  // namespace quelvard::test
