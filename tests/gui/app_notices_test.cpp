// SPDX-License-Identifier: GPL-3.0-or-later
// The tray application's battery notices as a user gets them: quelvard-mouse on the
// offscreen platform with the virtual receiver's battery script, on a session bus of the
// test's own with the fake notification service (or without one). The default calibration
// reads 212 as empty and 255 as full; the default profile's low mark is 15 %.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "private_session_bus.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;

// Far above what a case needs; only a notice that never comes reaches it.
constexpr auto kSafetyLimit = std::chrono::seconds(30);

bool Await(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + kSafetyLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

long Count(const std::string& text, const std::string& part) {
    long n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A Notify call as the fake service records it.
std::string Call(int replaces, const std::string& title, const std::string& body) {
    return "quelvard-mouse\t" + std::to_string(replaces) + "\tquelvard-mouse\t" + title + "\t" + body +
           "\t\tdesktop-entry=quelvard-mouse\t-1";
}

const std::string kLowEn = "Mouse battery low";
std::string LowBodyEn(int percent) {
    return "QUELVARD Wireless Gaming Mouse: " + std::to_string(percent) + "% battery left. Please charge the mouse soon.";
}
const std::string kChargedEn = "Mouse battery charged";
const std::string kChargedBodyEn = "QUELVARD Wireless Gaming Mouse is fully charged.";

// Each battery script ends with a charge (charging, then full): its "charged" notice comes
// after whatever the readings before it caused, so once it is there nothing else is due.
const std::string kClosingCharge = ":0:255";

// The replaces_id field of a recorded call.
long ReplacesOf(const std::string& call) {
    const auto first = call.find('\t');
    return std::stol(call.substr(first + 1, call.find('\t', first + 1) - first - 1));
}

class AppNotices : public ::testing::Test {
protected:
    AppNotices() {
        fs::copy_file(QUELVARD_MOUSE_APP, appDir_ / "quelvard-mouse");
        fs::create_directory_symlink(QUELVARD_SKIN_DIR, appDir_ / "skins");
    }

    // The application with `language` (config.ini "Language") and the battery script;
    // its standard error goes to Errors(). It ends cleanly when the test is done.
    void Start(int language, const std::string& battery, const std::string& busAddress) {
        test::WriteFile(appDir_ / "config.ini", "[Setting]\nLanguage=" + std::to_string(language) + "\n");
        fs::remove(Errors());  // not the last start's, until the shell has made it anew
        const test::ProcessOptions options{{{"XDG_RUNTIME_DIR", runtime_.path().string()},
                                            {"QT_QPA_PLATFORM", "offscreen"},
                                            {"QUELVARD_DEVICE", "virtual"},
                                            {"QUELVARD_VIRTUAL", "battery=" + battery + ",battery-interval=50"},
                                            {"GSETTINGS_BACKEND", "memory"},
                                            {"DBUS_SESSION_BUS_ADDRESS", busAddress}},
                                           {}};
        app_ = std::make_unique<ChildProcess>(
            "/bin/sh", std::vector<std::string>{"-c", "exec \"$0\" 2>\"$1\"", (appDir_ / "quelvard-mouse").string(), Errors().string()},
            options);
    }
    fs::path Errors() const { return runtime_ / "stderr.txt"; }
    std::string ErrorText() const { return test::ReadFile(Errors()); }
    // What the application itself wrote to standard error (the offscreen platform's own
    // remarks aside): failures and notices that went nowhere else.
    long OwnErrorLines() const { return Count(ErrorText(), "quelvard-mouse:"); }

    void ExpectEndsCleanly() {
        ASSERT_TRUE(app_);
        app_->Signal(SIGTERM);
        const test::ProcessExit exit = app_->Wait();
        EXPECT_EQ(exit.code, 0);
        EXPECT_EQ(exit.signal, 0);
    }

    test::TempDir appDir_;
    test::TempDir runtime_;
    test::PrivateSessionBus bus;
    std::unique_ptr<ChildProcess> app_;
};

TEST_F(AppNotices, OneNoticePerCrossingAndPerFullChargeInTheUsersLanguage) {
    struct Case {
        const char* Name;
        int Language;
        const char* Battery;  // the readings before the closing charge
        std::vector<std::string> Calls;  // the closing charge's notice last
    };
    const auto charged = [](int replaces, int language) {
        const char* titles[] = {"Mouse battery charged", "鼠标电池已充满", "滑鼠電池已充滿"};
        const char* bodies[] = {"QUELVARD Wireless Gaming Mouse is fully charged.", "QUELVARD Wireless Gaming Mouse 已充满电。",
                                "QUELVARD Wireless Gaming Mouse 已充滿電。"};
        return Call(replaces, titles[language], bodies[language]);
    };
    const Case cases[] = {
        // 4 % three times, charging, charged, 4 % again after the charge.
        {"English: low, charged, low again",
         0,
         "214:214:214:0:255:214",
         {Call(0, kLowEn, LowBodyEn(4)), charged(1, 0), Call(2, kLowEn, LowBodyEn(4)), charged(3, 0)}},
        // Averages 214 (4 %), 231 (45 %: above the mark), 204 (0 %), 190 (0 %).
        {"Simplified Chinese: a rise above the mark and a new fall",
         1,
         "214:249:150:150",
         {Call(0, "鼠标电量低", "QUELVARD Wireless Gaming Mouse 剩余电量 4%，请尽快为鼠标充电。"),
          Call(1, "鼠标电量低", "QUELVARD Wireless Gaming Mouse 剩余电量 0%，请尽快为鼠标充电。"), charged(2, 1)}},
        {"Traditional Chinese: charged", 2, "240:0:0:255:249", {charged(0, 2), charged(1, 2)}},
        {"above the mark: none", 0, "249:240:230:225", {charged(0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(bus.Record());
        bus.StartService();
        Start(c.Language, c.Battery + kClosingCharge, bus.Address());
        // As many calls as expected: equal to them only when the closing charge's came
        // last, after everything the readings before it caused.
        ASSERT_TRUE(Await([&] { return bus.Calls().size() >= c.Calls.size(); })) << ::testing::PrintToString(bus.Calls());
        EXPECT_EQ(bus.Calls(), c.Calls);
        ExpectEndsCleanly();
        EXPECT_EQ(OwnErrorLines(), 0) << ErrorText();
        bus.Stop();
        bus.Start();
    }
}

// Without a notification service, or without a session bus, the notices go to the tray;
// on the offscreen platform there is no tray either, and they are written to standard
// error. The missing service is logged once.
TEST_F(AppNotices, WithoutAServiceTheNoticesGoToTheTray) {
    struct Case {
        const char* Name;
        std::function<std::string()> Address;
        const char* Logged;
    };
    const Case cases[] = {
        {"no service on the bus", [this] { return bus.Address(); }, "org.freedesktop.DBus.Error.ServiceUnknown"},
        {"no session bus", [this] { return bus.NoBusAddress(); }, "desktop notices: no session bus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(0, "214:214:0:255:214" + kClosingCharge, c.Address());
        const std::string low = "quelvard-mouse: " + kLowEn + ": " + LowBodyEn(4) + "\n";
        const std::string charged = "quelvard-mouse: " + kChargedEn + ": " + kChargedBodyEn + "\n";
        // The closing charge's notice is the last line: once it is there, all are.
        ASSERT_TRUE(Await([&] { return Count(ErrorText(), charged) == 2; })) << ErrorText();
        const std::string errors = ErrorText();
        EXPECT_EQ(Count(errors, low), 2) << errors;
        EXPECT_EQ(Count(errors, charged), 2) << errors;
        EXPECT_EQ(errors.substr(errors.size() - charged.size()), charged) << errors;
        EXPECT_EQ(Count(errors, "desktop notices:"), 1) << errors;
        EXPECT_EQ(Count(errors, c.Logged), 1) << errors;
        EXPECT_EQ(Count(errors, "quelvard-mouse:"), 5) << errors;
        ExpectEndsCleanly();
    }
    EXPECT_FALSE(fs::exists(bus.Record()));
}

// A service that takes 3 s per call: the application still answers a later start at once
// (its loop runs) and gets every notice shown. The battery goes low and is charged, again
// and again, for longer than any wait here: the notices keep coming, and the first one
// sent after the late answers came replaces the second notice by the id it was given.
TEST_F(AppNotices, ASlowServiceDoesNotHoldTheApplication) {
    bus.StartService({"--delay-ms", "3000"});
    std::string battery = "214:0:255";
    for (int i = 0; i < 250; ++i) battery += ":214:0:255";  // 37.5 s of readings, 50 ms apart
    Start(0, battery, bus.Address());
    ASSERT_TRUE(Await([&] { return bus.Calls().size() >= 2; }));
    // Both calls are out; their answers take 3 s each. A later start's show request is
    // answered by the running instance's loop meanwhile.
    const auto before = std::chrono::steady_clock::now();
    const test::ProcessResult later = test::RunProcess(
        (appDir_ / "quelvard-mouse").string(), {},
        {{{"XDG_RUNTIME_DIR", runtime_.path().string()}, {"QT_QPA_PLATFORM", "offscreen"}, {"QUELVARD_DEVICE", "virtual"}},
         {}});
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before).count();
    std::cout << "slow service: a later start was answered after " << ms << " ms\n";
    EXPECT_EQ(later.code, 0);
    EXPECT_EQ(later.err, "");
    // Both went out before the first answer: neither replaces anything.
    const std::vector<std::string> calls = bus.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 2),
              (std::vector<std::string>{Call(0, kLowEn, LowBodyEn(4)), Call(0, kChargedEn, kChargedBodyEn)}));
    // The answers come, in order, and are taken as the ids they are (a failure would be
    // written to standard error instead).
    ASSERT_TRUE(Await([&] {
        const std::vector<std::string> now = bus.Calls();
        return OwnErrorLines() > 0 ||
               std::any_of(now.begin(), now.end(), [](const std::string& call) { return ReplacesOf(call) >= 2; });
    }));
    ExpectEndsCleanly();
    EXPECT_EQ(OwnErrorLines(), 0) << ErrorText();
}

}  // namespace
}  // namespace quelvard
