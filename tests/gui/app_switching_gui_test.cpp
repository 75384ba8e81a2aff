// SPDX-License-Identifier: GPL-3.0-or-later
// A profile per application in the tray application as the program builds it: a rules file
// changed from outside reaches it without a restart, the focused application's profile is
// written into the virtual mouse while the window is hidden, the tray's check item turns
// switching off in the file, and the tooltip names what the mouse holds.
#include <QElapsedTimer>
#include <QTest>

#include <fstream>
#include <iostream>
#include <sstream>

#include "app_rules/app_rules_file.h"
#include "tray_application_fixture.h"

namespace quelvard {
namespace {

constexpr int kWaitMs = 20000;  // a bound only: each wait ends at its positive sign

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AppSwitchingGuiTest : public TrayApplicationTest {
protected:
    AppSwitchingGuiTest() : TrayApplicationTest(StartMode::Hide) {}

    // Started into the tray, a tray running, a mouse arrived and written.
    std::shared_ptr<VirtualReceiver> StartWithMouse() {
        EXPECT_TRUE(app->Start());
        app->Connect();
        trays->Set(true);
        const Configuration config;
        auto receiver = backend->Plug(VirtualReceiverConfig{}, config.Vid, config.Pid);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return app->Link().Sync.SyncCount() == 1 && !app->Link().Sync.Writing(); }, kWaitMs));
        return receiver;
    }
    // A rules file written as quelvardctl writes it: a new file renamed over the old one.
    void SetRule(const std::string& id, int index) {
        AppRulesFile file = AppRulesFile::Read(AppPaths::Portable(dir.path()).AppProfilesFile());
        file.SetRule(id, index);
        file.Write();
    }
    bool Holds(int profile, const std::string& app_) {
        const auto held = app->Switching()->Held();
        return held && *held == HeldProfile{profile, app_} && !app->Link().Sync.Writing();
    }
    std::string ToolTip() { return app->Tray()->ToolTip().toStdString(); }
};

TEST_F(AppSwitchingGuiTest, ARuleFromOutsideAndTheFocusedApplicationSetWhatTheMouseHolds) {
    const auto receiver = StartWithMouse();
    ASSERT_NE(route, nullptr);
    ASSERT_NE(route->onFocus, nullptr) << "the route was not started";
    EXPECT_EQ(app->Switching()->RouteName(), "scripted");
    EXPECT_EQ(ToolTip(), "QUELVARD Wireless Gaming Mouse\nProfile 1");
    const AppPaths paths = AppPaths::Portable(dir.path());
    const std::string profileFile = ReadAll(app->Store().ProfileFileName(2));
    const std::string configIni = ReadAll(paths.ConfigIni());

    QElapsedTimer clock;
    clock.start();
    SetRule("game", 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->Switching()->Rules().ProfileFor("game") == 2; }, kWaitMs));
    // The figure (the watch's quiet time, 100 ms, and the reading): reported, not a limit.
    RecordProperty("rule_reached_ms", static_cast<int>(clock.elapsed()));
    std::cout << "a rule written from outside reached the application after " << clock.elapsed() << " ms\n";

    const long syncs = app->Link().Sync.SyncCount();
    route->onFocus(FocusedApp{{"Game", "game-launcher"}, 77});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Holds(2, "Game"); }, kWaitMs));
    EXPECT_EQ(app->Link().Sync.SyncCount(), syncs + 1);
    EXPECT_TRUE(app->Link().Sync.LastSyncSucceeded());
    EXPECT_EQ(ToolTip(), "QUELVARD Wireless Gaming Mouse\nProfile 3 for Game");
    // A switch writes the mouse only.
    EXPECT_EQ(ReadAll(app->Store().ProfileFileName(2)), profileFile);
    EXPECT_EQ(ReadAll(paths.ConfigIni()), configIni);
    EXPECT_EQ(app->Store().CurrentProfileIndex, 0);

    // Our own window focused changes nothing.
    route->onFocus(FocusedApp{{"quelvard-mouse"}, QCoreApplication::applicationPid()});
    QTest::qWait(ProfileSwitcher::kSettleMs * 2);
    EXPECT_TRUE(Holds(2, "Game"));
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(AppSwitchingGuiTest, TheTrayItemTurnsSwitchingOffInTheFileAndTheWindowShownKeepsTheUsersOwn) {
    const auto receiver = StartWithMouse();
    SetRule("game", 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->Switching()->Rules().ProfileFor("game") == 4; }, kWaitMs));
    route->onFocus(FocusedApp{{"game"}, 77});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Holds(4, "game"); }, kWaitMs));

    QAction* found = app->Form().findChild<QAction*>(QStringLiteral("SwitchPerApplication"));
    ASSERT_NE(found, nullptr);
    QAction& item = *found;
    EXPECT_TRUE(item.isChecked());
    EXPECT_EQ(item.text().toStdString(), "Profile per application");
    item.trigger();
    EXPECT_FALSE(item.isChecked());
    EXPECT_NE(ReadAll(AppPaths::Portable(dir.path()).AppProfilesFile()).find("switching = off"), std::string::npos);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Holds(0, ""); }, kWaitMs));
    EXPECT_EQ(ToolTip(), "QUELVARD Wireless Gaming Mouse\nProfile 1");
    item.trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Holds(4, "game"); }, kWaitMs));

    // Shown, the user edits: the mouse takes the user's own; hidden again, the game's.
    app->Window().ShowMainWindow(true, false);
    ASSERT_TRUE(app->Form().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Holds(0, ""); }, kWaitMs));
    app->Form().close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Holds(4, "game"); }, kWaitMs));

    // The item follows the language the user picks.
    QAction* chinese = app->Form().findChild<QAction*>(QStringLiteral("LanguageChS"));
    ASSERT_NE(chinese, nullptr);
    chinese->trigger();
    EXPECT_EQ(item.text().toStdString(), "按应用程序切换配置文件");
    EXPECT_EQ(ToolTip(), "QUELVARD Wireless Gaming Mouse\n配置文件 5（game）");
    EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace quelvard
