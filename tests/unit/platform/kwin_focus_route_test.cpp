// SPDX-License-Identifier: GPL-3.0-or-later
// The KWin focus route against a fake KWin on a bus of the test's own, as Plasma 6 and as
// Plasma 5.27 have it: the script's copy loaded and run on the script's object, the window
// at the start and each activation reported, a caller that is not KWin refused and
// ignored, the script unloaded at Stop, KWin leaving the bus, and the starts that cannot
// work, each with its reason.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fake_kwin.h"
#include "platform/kde/kwin_focus_route.h"
#include "platform/linux/poll_event_pump.h"
#include "support/dbus_daemon.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::FakeKWin;
using test::FakeWindow;

constexpr int kWaitMs = 10000;  // a safety net against a hang, far above what a step needs

class KWinFocusRouteTest : public ::testing::TestWithParam<FakeKWin::Plasma> {
protected:
    bool Wait(const std::function<bool()>& done) { return pump_.RunUntil(done, pump_.Now() + kWaitMs); }
    std::unique_ptr<KWinFocusRoute> MakeRoute(const std::filesystem::path& script = QUELVARD_KWIN_SCRIPT) {
        return std::make_unique<KWinFocusRoute>(pump_, script, bus_.Address(), runtime_.path());
    }
    bool StartRoute(KWinFocusRoute& route, std::string& error) {
        return route.Start([this](const FocusedApp& app) { reports_.push_back(app); },
                           [this](const std::string& why) { lost_.push_back(why); }, error);
    }
    std::string ScriptPathOf(const KWinFocusRoute& route) const {
        return (runtime_.path() / (route.PluginName() + ".js")).string();
    }

    test::DbusDaemon bus_;
    test::TempDir runtime_;  // mkdtemp: private to this user
    PollEventPump pump_;
    std::vector<FocusedApp> reports_;
    std::vector<std::string> lost_;
};

TEST_P(KWinFocusRouteTest, TheScriptReportsTheStartAndEachActivationFromKWinOnly) {
    FakeKWin kwin(pump_, bus_.Address(), GetParam());
    kwin.SetActive({"org.example.first", "first", "org.example.first.desktop", "4242"});
    auto route = MakeRoute();
    std::string error;
    ASSERT_TRUE(StartRoute(*route, error)) << error;
    ASSERT_TRUE(Wait([&] { return reports_.size() == 1; }));
    EXPECT_EQ(reports_[0], (FocusedApp{{"org.example.first", "first"}, 4242}));

    // Loaded from the runtime folder under the route's plugin name, with the route's own
    // connection filled in, and run on the script's object of this Plasma.
    ASSERT_EQ(kwin.Loads().size(), 1u);
    EXPECT_EQ(kwin.Loads()[0].Path, ScriptPathOf(*route));
    EXPECT_EQ(kwin.Loads()[0].Plugin, route->PluginName());
    EXPECT_EQ(kwin.Loads()[0].Text.find("@QUELVARD_BUS_NAME@"), std::string::npos);
    EXPECT_NE(kwin.Loads()[0].Text.find("var service = \":"), std::string::npos);
    EXPECT_EQ(kwin.Runs(), std::vector<std::string>{GetParam() == FakeKWin::Plasma::Six ? "/Scripting/Script0" : "/0"});
    // The copy has served once KWin runs it.
    EXPECT_FALSE(std::filesystem::exists(ScriptPathOf(*route)));

    // Another client of the bus calls the route's method with a window of its own: refused.
    const std::string text = kwin.Loads()[0].Text;
    const std::size_t at = text.find("var service = \"") + 15;
    const std::string routeName = text.substr(at, text.find('"', at) - at);
    DbusClient forger(pump_);
    ASSERT_TRUE(forger.Open(bus_.Address(), nullptr, error)) << error;
    std::string refusal;
    auto call = forger.Call(
        routeName, "/example/quelvard/mouse/FocusWatch", "example.quelvard.mouse.FocusWatch", "Focus",
        {std::string("forged"), std::string("forged"), std::string(""), std::string("1")},
        [&](const DbusMessage& reply) { refusal = reply.IsError() ? reply.ErrorName() : "accepted"; }, error);
    ASSERT_TRUE(call) << error;
    ASSERT_TRUE(Wait([&] { return !refusal.empty(); }));
    EXPECT_EQ(refusal, "org.freedesktop.DBus.Error.AccessDenied");

    // Nothing active, then another window; the same window again is no change.
    kwin.Activate({"", "", "", ""});
    kwin.Activate({"org.example.second", "second", "", "77"});
    kwin.Activate({"org.example.second", "second", "", "77"});
    ASSERT_TRUE(Wait([&] { return kwin.FocusCallsAnswered() == 4; }));
    EXPECT_EQ(reports_, (std::vector<FocusedApp>{{{"org.example.first", "first"}, 4242},
                                                 {},
                                                 {{"org.example.second", "second"}, 77}}));

    // Stop unloads the script.
    route->Stop();
    ASSERT_TRUE(Wait([&] { return !kwin.Unloads().empty(); }));
    EXPECT_EQ(kwin.Unloads(), std::vector<std::string>{route->PluginName()});
    EXPECT_TRUE(lost_.empty());
}

TEST_P(KWinFocusRouteTest, KWinLeavingTheBusEndsTheRouteOnce) {
    auto kwin = std::make_unique<FakeKWin>(pump_, bus_.Address(), GetParam());
    auto route = MakeRoute();
    std::string error;
    ASSERT_TRUE(StartRoute(*route, error)) << error;
    ASSERT_TRUE(Wait([&] { return reports_.size() == 1; }));
    EXPECT_EQ(reports_[0], FocusedApp{});
    kwin->Close();
    ASSERT_TRUE(Wait([&] { return !lost_.empty(); }));
    EXPECT_EQ(lost_, std::vector<std::string>{"KWin left the session bus"});
    EXPECT_EQ(reports_.size(), 1u);
}

TEST_P(KWinFocusRouteTest, TheBusGoingAwayEndsTheRouteOnce) {
    FakeKWin kwin(pump_, bus_.Address(), GetParam());
    auto route = MakeRoute();
    std::string error;
    ASSERT_TRUE(StartRoute(*route, error)) << error;
    ASSERT_TRUE(Wait([&] { return reports_.size() == 1; }));
    // Killed: a bus that ends in order tells first that KWin's name has gone.
    bus_.Kill();
    ASSERT_TRUE(Wait([&] { return !lost_.empty(); }));
    ASSERT_EQ(lost_.size(), 1u);
    EXPECT_EQ(lost_[0].rfind("the session bus went away", 0), 0u) << lost_[0];
    route->Stop();  // nothing left to unload
    EXPECT_EQ(lost_.size(), 1u);
}

TEST_P(KWinFocusRouteTest, TwoWatchersEachLoadTheirOwnScript) {
    FakeKWin kwin(pump_, bus_.Address(), GetParam());
    auto first = MakeRoute();
    auto second = MakeRoute();
    std::vector<FocusedApp> secondReports;
    std::string error;
    ASSERT_TRUE(StartRoute(*first, error)) << error;
    ASSERT_TRUE(second->Start([&](const FocusedApp& app) { secondReports.push_back(app); },
                              [](const std::string&) {}, error))
        << error;
    ASSERT_TRUE(Wait([&] { return reports_.size() == 1 && secondReports.size() == 1; }));
    EXPECT_NE(first->PluginName(), second->PluginName());
    kwin.Activate({"org.example.app", "", "", "5"});
    ASSERT_TRUE(Wait([&] { return kwin.FocusCallsAnswered() == 4; }));
    EXPECT_EQ(reports_.size(), 2u);
    EXPECT_EQ(secondReports.size(), 2u);
}

TEST_P(KWinFocusRouteTest, AScriptLeftLoadedUnderTheSameNameIsReplaced) {
    FakeKWin kwin(pump_, bus_.Address(), GetParam());
    auto route = MakeRoute();
    kwin.PreLoad(route->PluginName());
    std::string error;
    ASSERT_TRUE(StartRoute(*route, error)) << error;
    ASSERT_TRUE(Wait([&] { return reports_.size() == 1; }));
    EXPECT_EQ(kwin.Unloads(), std::vector<std::string>{route->PluginName()});
    EXPECT_EQ(kwin.Loads().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Plasma, KWinFocusRouteTest, ::testing::Values(FakeKWin::Plasma::Six, FakeKWin::Plasma::Five),
                         [](const auto& info) { return info.param == FakeKWin::Plasma::Six ? "Six" : "Five"; });

class KWinFocusRouteStartTest : public ::testing::Test {
protected:
    test::DbusDaemon bus_;
    test::TempDir runtime_;
    PollEventPump pump_;
};

TEST_F(KWinFocusRouteStartTest, AStartThatCannotWorkSaysWhy) {
    FakeKWin kwin(pump_, bus_.Address(), FakeKWin::Plasma::Six);
    std::filesystem::create_directory(runtime_ / "open");
    ::chmod((runtime_ / "open").c_str(), 0755);
    test::WriteFile(runtime_ / "no-marker.js", "callDBus(\":1.1\");\n");
    std::filesystem::create_directory(runtime_ / "folder.js");
    struct Case {
        std::string name;
        std::filesystem::path script, runtime;
        std::string address, reason;
    };
    const std::vector<Case> cases{
        {"no template", runtime_ / "missing.js", runtime_.path(), bus_.Address(), "it is missing"},
        {"a folder as template", runtime_ / "folder.js", runtime_.path(), bus_.Address(), "folder.js"},
        {"a template without the marker", runtime_ / "no-marker.js", runtime_.path(), bus_.Address(),
         "@QUELVARD_BUS_NAME@"},
        {"a runtime folder others may read", QUELVARD_KWIN_SCRIPT, runtime_ / "open", bus_.Address(),
         "not private"},
        {"no runtime folder", QUELVARD_KWIN_SCRIPT, runtime_ / "nowhere", bus_.Address(), "does not exist"},
        {"no bus", QUELVARD_KWIN_SCRIPT, runtime_.path(), bus_.NoBusAddress(), "cannot connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KWinFocusRoute route(pump_, c.script, c.address, c.runtime);
        std::string error;
        EXPECT_FALSE(route.Start([](const FocusedApp&) {}, [](const std::string&) {}, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(c.runtime / (route.PluginName() + ".js")));
    }
    EXPECT_TRUE(kwin.Loads().empty());
}

TEST_F(KWinFocusRouteStartTest, WithoutKWinOnTheBusTheStartFails) {
    KWinFocusRoute route(pump_, QUELVARD_KWIN_SCRIPT, bus_.Address(), runtime_.path());
    std::string error;
    EXPECT_FALSE(route.Start([](const FocusedApp&) {}, [](const std::string&) {}, error));
    EXPECT_NE(error.find("org.kde.KWin"), std::string::npos) << error;
}

}  // namespace
}  // namespace quelvard
