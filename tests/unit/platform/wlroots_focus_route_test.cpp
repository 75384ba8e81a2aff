// SPDX-License-Identifier: GPL-3.0-or-later
// The wlroots focus route over a real Wayland connection to a compositor of the test's own:
// the focus at the start among the windows there, each change once, a burst that moves the
// focus reported as one change, bytes a compositor may send (a very long app_id, a state
// array of odd length), the protocol missing, the manager finished, a protocol error and
// the compositor gone. Everything is read in the poll() loop the command line runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/poll_event_pump.h"
#include "platform/wayland/toplevel_focus.h"
#include "platform/wayland/wlroots_focus_route.h"
#include "unit/platform/fake_toplevel_compositor.h"

namespace quelvard {
namespace {

using test::FakeToplevelCompositor;

FocusedApp App(std::string id) { return FocusedApp{{std::move(id)}, std::nullopt}; }

class WlrootsFocusRouteTest : public ::testing::Test {
protected:
    // Starts the route on compositor; false with the reason in error_.
    bool Start(FakeToplevelCompositor& compositor) {
        compositor.Export();
        return route_.Start([this](const FocusedApp& app) { reports_.push_back(app); },
                            [this](const std::string& why) {
                                ++losses_;
                                lost_ = why;
                            },
                            error_);
    }
    // Runs the loop until the route has made `count` reports in all (or lost), at most 5 s.
    bool WaitForReports(std::size_t count) {
        return pump_.RunUntil([&] { return reports_.size() >= count || losses_ > 0; }, pump_.Now() + 5000) &&
               reports_.size() >= count;
    }
    bool WaitForLoss() {
        return pump_.RunUntil([&] { return losses_ > 0; }, pump_.Now() + 5000);
    }

    PollEventPump pump_;
    WlrootsFocusRoute route_{pump_};
    std::vector<FocusedApp> reports_;
    int losses_ = 0;
    std::string lost_;
    std::string error_;
};

TEST_F(WlrootsFocusRouteTest, ReportsTheFocusAtTheStartThenEachChangeOnce) {
    FakeToplevelCompositor compositor(true);
    const int alpha = compositor.Open("org.example.Alpha", false);
    const int beta = compositor.Open("org.example.Beta", true);
    ASSERT_TRUE(Start(compositor)) << error_;
    ASSERT_EQ(reports_, std::vector<FocusedApp>{App("org.example.Beta")}) << "the focus at the start, reported in Start";

    // The focus moves in one burst, the old window first: one report.
    compositor.Burst([&] {
        compositor.States(beta, {});
        compositor.Done(beta);
        compositor.States(alpha, {0, 2});
        compositor.Done(alpha);
    });
    ASSERT_TRUE(WaitForReports(2));
    EXPECT_EQ(reports_.back(), App("org.example.Alpha"));

    // The same state sent again is no change; the app_id of the focused window is.
    compositor.States(alpha, {2, 0});
    compositor.Done(alpha);
    compositor.AppId(alpha, "org.example.Renamed");
    compositor.Done(alpha);
    ASSERT_TRUE(WaitForReports(3));
    EXPECT_EQ(reports_.back(), App("org.example.Renamed"));

    // A new window that opens focused while the old one still says activated, then the old
    // one deactivated.
    compositor.Open("org.example.Gamma", true);
    ASSERT_TRUE(WaitForReports(4));
    EXPECT_EQ(reports_.back(), App("org.example.Gamma"));
    compositor.States(alpha, {});
    compositor.Done(alpha);
    // The focused window closed: nothing focused (alpha no longer says activated).
    compositor.Close(2);
    ASSERT_TRUE(WaitForReports(5));
    EXPECT_EQ(reports_.back(), FocusedApp{});
    EXPECT_EQ(reports_.size(), 5u) << "no report for the deactivation nobody saw";
    EXPECT_EQ(losses_, 0);
}

TEST_F(WlrootsFocusRouteTest, KeepsWhatACompositorSendsWithinBounds) {
    FakeToplevelCompositor compositor(true);
    const int window = compositor.Open("short", true);
    ASSERT_TRUE(Start(compositor)) << error_;
    compositor.AppId(window, std::string(3000, 'x'));
    compositor.Done(window);
    ASSERT_TRUE(WaitForReports(2));
    ASSERT_EQ(reports_.back().AppIds.size(), 1u);
    EXPECT_EQ(reports_.back().AppIds[0].size(), ToplevelFocus::kMaxAppIdBytes);

    // A state array of 5 bytes: the whole value in it counts, the odd byte does not.
    compositor.StateBytes(window, std::string("\x01\x00\x00\x00\x02", 5));
    compositor.Done(window);
    ASSERT_TRUE(WaitForReports(3));
    EXPECT_EQ(reports_.back(), FocusedApp{});
    EXPECT_EQ(losses_, 0);
}

TEST_F(WlrootsFocusRouteTest, ACompositorWithoutTheManagerIsNamedAsTheReason) {
    FakeToplevelCompositor compositor(false);
    EXPECT_FALSE(Start(compositor));
    EXPECT_NE(error_.find("does not offer zwlr_foreign_toplevel_manager_v1"), std::string::npos) << error_;
    EXPECT_TRUE(reports_.empty());
}

TEST_F(WlrootsFocusRouteTest, NoCompositorAtTheDisplayIsSaid) {
    FakeToplevelCompositor compositor(true);
    compositor.Export();
    ::setenv("WAYLAND_DISPLAY", "quelvard-nothing-here", 1);
    EXPECT_FALSE(route_.Start([](const FocusedApp&) {}, [](const std::string&) {}, error_));
    EXPECT_NE(error_.find("cannot connect to the Wayland compositor at WAYLAND_DISPLAY quelvard-nothing-here"),
              std::string::npos)
        << error_;
}

TEST_F(WlrootsFocusRouteTest, TheRouteIsLostOnceWhenTheCompositorEndsIt) {
    struct Row {
        const char* Name;
        void (*End)(FakeToplevelCompositor&, int window);
        const char* Reason;
    };
    const Row rows[] = {
        {"the manager finished", [](FakeToplevelCompositor& c, int) { c.Finish(); },
         "the compositor ended its foreign-toplevel manager"},
        {"a protocol error", [](FakeToplevelCompositor& c, int w) { c.ProtocolError(w); }, "protocol error"},
        {"the compositor gone", [](FakeToplevelCompositor& c, int) { c.DropClients(); },
         "the connection to the Wayland compositor was lost"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        reports_.clear();
        losses_ = 0;
        FakeToplevelCompositor compositor(true);
        const int window = compositor.Open("org.example.Alpha", true);
        ASSERT_TRUE(Start(compositor)) << error_;
        row.End(compositor, window);
        ASSERT_TRUE(WaitForLoss());
        EXPECT_NE(lost_.find(row.Reason), std::string::npos) << lost_;
        // Nothing more comes: a window focused after it is not reported, nor the loss again.
        compositor.Open("org.example.Later", true);
        pump_.RunFor(100);
        EXPECT_EQ(losses_, 1);
        EXPECT_EQ(reports_, std::vector<FocusedApp>{App("org.example.Alpha")});
    }
}

}  // namespace
}  // namespace quelvard
