// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop notices through a session bus of the test's own with the fake notification
// service: what the service is sent, the tray's message where it cannot show a notice (no
// bus, no service, an error answer, the bus going away), each failure logged once, one call
// per notice, and the event loop running on while a slow service takes its time.
#include "ui/shell/dbus_desktop_notifier.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/utf_text.h"
#include "private_session_bus.h"

namespace quelvard {
namespace {

struct RecordingNotifier final : DesktopNotifier {
    std::vector<std::string> Shown;  // "title|body"
    void Notify(const DesktopNotice& n) override { Shown.push_back(Utf16ToUtf8(n.Title) + "|" + Utf16ToUtf8(n.Body)); }
};

// A limit far above what any case needs: only a hung call or a lost answer reaches it.
constexpr int kSafetyLimitMs = 30000;

long LineCount(const std::string& text) { return static_cast<long>(std::count(text.begin(), text.end(), '\n')); }

class DbusNotifierTest : public ::testing::Test {
protected:
    DbusNotifierTest() {
        saved_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        hadAddress_ = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
        UseAddress(bus.Address());
    }
    ~DbusNotifierTest() override {
        notifier.reset();
        if (hadAddress_) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", saved_);
        } else {
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }
    static void UseAddress(const std::string& address) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(address));
    }

    void Send(const std::u16string& title, const std::u16string& body = u"body") { notifier->Notify({title, body}); }
    bool Await(const std::function<bool()>& done) { return QTest::qWaitFor(done, kSafetyLimitMs); }
    bool AwaitAnswers() { return Await([this] { return notifier->PendingCalls() == 0; }); }

    test::PrivateSessionBus bus;
    RecordingNotifier tray;
    std::ostringstream log;
    std::unique_ptr<DbusDesktopNotifier> notifier = std::make_unique<DbusDesktopNotifier>(
        NoticeSender{QStringLiteral("quelvard-mouse"), QStringLiteral("quelvard-mouse"), QStringLiteral("quelvard-mouse")},
        tray, log);

private:
    QByteArray saved_;
    bool hadAddress_ = false;
};

TEST_F(DbusNotifierTest, TheServiceShowsEachNoticeNamingTheProgramAndItsIcon) {
    bus.StartService();
    Send(u"Mouse battery low", u"QUELVARD Wireless Gaming Mouse: 4% battery left.");
    ASSERT_TRUE(AwaitAnswers());
    Send(u"滑鼠電池已充滿", u"QUELVARD Wireless Gaming Mouse 已充滿電。");
    ASSERT_TRUE(AwaitAnswers());
    // The second replaces the first (the id the service gave it) where it is still shown.
    EXPECT_EQ(bus.Calls(),
              (std::vector<std::string>{
                  "quelvard-mouse\t0\tquelvard-mouse\tMouse battery low\tQUELVARD Wireless Gaming Mouse: 4% battery "
                  "left.\t\tdesktop-entry=quelvard-mouse\t-1",
                  "quelvard-mouse\t1\tquelvard-mouse\t滑鼠電池已充滿\tQUELVARD Wireless Gaming Mouse 已充滿電。\t\t"
                  "desktop-entry=quelvard-mouse\t-1"}));
    EXPECT_TRUE(tray.Shown.empty());
    EXPECT_EQ(log.str(), "");
}

// Where the service cannot show a notice, the tray does, for each notice; the service gets
// at most one call per notice, and the failure is logged once.
TEST_F(DbusNotifierTest, WhatTheServiceDoesNotShowTheTrayDoes) {
    struct Case {
        const char* Name;
        std::function<void()> Setup;
        long CallsPerNotice;
        const char* Logged;
    };
    const Case cases[] = {
        {"no service on the bus", [] {}, 0, "org.freedesktop.DBus.Error.ServiceUnknown"},
        {"no session bus", [this] { UseAddress(bus.NoBusAddress()); }, 0, "no session bus"},
        {"an error answer", [this] { bus.StartService({"--error", "org.freedesktop.DBus.Error.Failed"}); }, 1,
         "org.freedesktop.DBus.Error.Failed: the test service refuses it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        log.str("");
        tray.Shown.clear();
        UseAddress(bus.Address());
        c.Setup();
        notifier = std::make_unique<DbusDesktopNotifier>(NoticeSender{"quelvard-mouse", "quelvard-mouse", "quelvard-mouse"},
                                                         tray, log);
        for (int i = 1; i <= 3; ++i) Send(u"Notice " + std::u16string(1, static_cast<char16_t>(u'0' + i)));
        ASSERT_TRUE(Await([this] { return tray.Shown.size() == 3; }));
        EXPECT_EQ(tray.Shown, (std::vector<std::string>{"Notice 1|body", "Notice 2|body", "Notice 3|body"}));
        // A retry of those would go out before a notice sent now, and the service takes its
        // calls in order: once this one is back, a retry would have been recorded.
        Send(u"After");
        ASSERT_TRUE(Await([this] { return std::count(tray.Shown.begin(), tray.Shown.end(), "After|body") > 0; }));
        EXPECT_EQ(tray.Shown,
                  (std::vector<std::string>{"Notice 1|body", "Notice 2|body", "Notice 3|body", "After|body"}));
        EXPECT_EQ(static_cast<long>(bus.Calls().size()), 4 * c.CallsPerNotice);
        EXPECT_EQ(LineCount(log.str()), 1) << log.str();
        EXPECT_NE(log.str().find(c.Logged), std::string::npos) << log.str();
        std::cerr << "logged: " << log.str();
    }
}

// The service takes 3 s to answer: Notify returns at once, and the loop goes on with other
// events (a timer, a posted call) until the answer comes. Figures go to standard output.
TEST_F(DbusNotifierTest, ASlowServiceLeavesTheLoopRunning) {
    bus.StartService({"--delay-ms", "3000"});
    int ticksWhileWaiting = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (notifier->PendingCalls() > 0) ++ticksWhileWaiting;
    });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    Send(u"Mouse battery low");
    const qint64 notifyMs = clock.elapsed();
    bool postedRanWhileWaiting = false;
    QTimer::singleShot(0, [&] { postedRanWhileWaiting = notifier->PendingCalls() == 1; });
    ASSERT_TRUE(AwaitAnswers());
    const qint64 answerMs = clock.elapsed();
    ticker.stop();
    std::cout << "slow service: Notify returned after " << notifyMs << " ms, the answer came after " << answerMs
              << " ms, the 10 ms timer fired " << ticksWhileWaiting << " times meanwhile\n";
    EXPECT_TRUE(postedRanWhileWaiting);
    EXPECT_GT(ticksWhileWaiting, 0);
    EXPECT_LT(notifyMs, 2000);  // never waits for the 3 s answer (a safety limit, not a goal)
    EXPECT_EQ(bus.Calls().size(), 1u);
    EXPECT_TRUE(tray.Shown.empty());  // slow is no failure
}

// The session bus goes away while the program runs: no crash, the tray shows the notices,
// logged once; a bus that comes back at the same address is connected anew, quietly.
TEST_F(DbusNotifierTest, TheBusGoingAwayAndComingBack) {
    bus.StartService();
    Send(u"Before");
    ASSERT_TRUE(AwaitAnswers());
    bus.Stop();
    for (const char16_t* title : {u"Gone 1", u"Gone 2", u"Gone 3"}) Send(title);
    ASSERT_TRUE(Await([this] { return tray.Shown.size() == 3; }));
    // The first may still go out on the closing connection and come back after the others.
    std::sort(tray.Shown.begin(), tray.Shown.end());
    EXPECT_EQ(tray.Shown, (std::vector<std::string>{"Gone 1|body", "Gone 2|body", "Gone 3|body"}));
    EXPECT_EQ(LineCount(log.str()), 1) << log.str();
    EXPECT_NE(log.str().find("no session bus"), std::string::npos) << log.str();

    bus.Start();
    bus.StartService();
    Send(u"Back");
    ASSERT_TRUE(AwaitAnswers());
    const std::vector<std::string> calls = bus.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].substr(0, calls[1].find("\tquelvard-mouse\tBack")), "quelvard-mouse\t0");  // a new service's first
    EXPECT_EQ(tray.Shown.size(), 3u);
    EXPECT_EQ(LineCount(log.str()), 1) << log.str();
}

// A call that waits when the bus goes away ends with the bus: the tray shows its notice.
// A notifier that ends while its call waits is not called back.
TEST_F(DbusNotifierTest, ACallWaitingWhenTheBusGoesAway) {
    bus.StartService({"--delay-ms", "3000"});
    RecordingNotifier otherTray;
    std::ostringstream otherLog;
    auto ending = std::make_unique<DbusDesktopNotifier>(NoticeSender{"a", "b", "c"}, otherTray, otherLog);
    ending->Notify({u"Dropped", u"body"});
    Send(u"Waiting");
    ASSERT_TRUE(Await([this] { return bus.Calls().size() == 2; }));
    ending.reset();
    bus.Stop();
    ASSERT_TRUE(AwaitAnswers());
    EXPECT_EQ(tray.Shown, (std::vector<std::string>{"Waiting|body"}));
    EXPECT_NE(log.str().find("no session bus"), std::string::npos) << log.str();
    // The ended notifier's call had gone with its connection before the bus went away, so a
    // call back would have come before the other call ended. Posted work runs in order:
    // once this has run, whatever was queued before it has too.
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    ASSERT_TRUE(Await([&ran] { return ran; }));
    EXPECT_TRUE(otherTray.Shown.empty());
    EXPECT_EQ(otherLog.str(), "");
}

}  // namespace
}  // namespace quelvard
