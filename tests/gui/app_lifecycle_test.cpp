// SPDX-License-Identifier: GPL-3.0-or-later
// The tray application's life cycle as real processes on the offscreen platform with the
// virtual receiver: each test runs a copy of quelvard-mouse in a folder of its own (the
// build's skins linked in) with a runtime folder of its own for the single-instance lock.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/instance_lock.h"
#include "profiles/profile_store.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using test::TempDir;

class AppLifecycle : public ::testing::Test {
protected:
    AppLifecycle() {
        fs::copy_file(QUELVARD_MOUSE_APP, App());
        fs::create_directory_symlink(QUELVARD_SKIN_DIR, appDir_ / "skins");
    }

    fs::path App() const { return appDir_ / "quelvard-mouse"; }
    fs::path SocketPath() const { return runtime_ / "quelvard-mouse.socket"; }
    fs::path LockPath() const { return runtime_ / "quelvard-mouse.lock"; }
    fs::path ReceiverLog() const { return runtime_ / "receiver.log"; }

    test::ProcessOptions Options() const {
        return {{{"XDG_RUNTIME_DIR", runtime_.path().string()},
                 {"QT_QPA_PLATFORM", "offscreen"},
                 {"QUELVARD_DEVICE", "virtual"},
                 {"QUELVARD_VIRTUAL", "log=" + ReceiverLog().string()},
                 // The profile writes set the desktop's pointer settings: in memory only.
                 {"GSETTINGS_BACKEND", "memory"}},
                {}};
    }

    // The running instance, once it listens for later starts (its socket exists); nullptr
    // (and a failure) when it does not within a generous safety limit.
    std::unique_ptr<ChildProcess> StartRunning(const std::vector<std::string>& args = {}) {
        auto running = std::make_unique<ChildProcess>(App().string(), args, Options());
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(SocketPath())) {
            if (!running->IsRunning() || std::chrono::steady_clock::now() > limit) {
                ADD_FAILURE() << "the first start does not listen";
                return nullptr;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return running;
    }

    // Lines of the running instance's receiver log that start with `prefix` ("out", "in").
    long LogLines(const std::string& prefix) const {
        std::istringstream log(test::ReadFile(ReceiverLog()));
        long n = 0;
        for (std::string line; std::getline(log, line);) n += line.rfind(prefix + " ", 0) == 0 ? 1 : 0;
        return n;
    }
    // Waits until the first write of the mouse has sent `commands` commands (it has applied
    // the pointer settings and saved the profiles before the first).
    void WaitForCommands(ChildProcess& running, long commands) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (LogLines("out") < commands && running.IsRunning() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GE(LogLines("out"), commands);
    }

    // A later start to its end. Its virtual receiver logs to a file of its own, which
    // exists once it opens the receiver.
    test::ProcessResult StartAgain(const std::vector<std::string>& args) {
        test::ProcessOptions options = Options();
        options.Environment["QUELVARD_VIRTUAL"] = "log=" + LaterReceiverLog().string();
        return test::RunProcess(App().string(), args, options);
    }
    fs::path LaterReceiverLog() const { return runtime_ / "later-receiver.log"; }

    // A start whose standard error goes to Errors() (the test's own otherwise).
    std::unique_ptr<ChildProcess> StartWithErrors(const std::vector<std::string>& args) {
        std::vector<std::string> shell{"-c", "errors=$1; shift; exec \"$0\" \"$@\" 2>\"$errors\"", App().string(),
                                       Errors().string()};
        shell.insert(shell.end(), args.begin(), args.end());
        return std::make_unique<ChildProcess>("/bin/sh", shell, Options());
    }
    fs::path Errors() const { return runtime_ / "stderr.txt"; }
    // The lines the application itself wrote to standard error (the toolkit's remarks aside).
    std::vector<std::string> OwnErrorLines() const {
        std::vector<std::string> lines;
        std::istringstream in(test::ReadFile(Errors()));
        for (std::string line; std::getline(in, line);)
            if (line.find("quelvard-mouse:") != std::string::npos) lines.push_back(line);
        return lines;
    }
    // Waits until done() holds; false when it does not within a generous safety limit.
    static bool Await(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Nobody holds the single-instance lock.
    bool LockIsFree() const {
        InstanceLock lock(LockPath());
        return lock.TryAcquire();
    }

    // The running instance ended by itself, cleanly: exit code 0 (1 after a start that
    // failed), its socket removed (a process that is killed leaves it behind) and the lock
    // given back.
    void ExpectEndedCleanly(ChildProcess& running, int code = 0) {
        const test::ProcessExit exit = running.Wait();
        EXPECT_EQ(exit.code, code);
        EXPECT_EQ(exit.signal, 0);
        EXPECT_FALSE(fs::exists(SocketPath()));
        EXPECT_TRUE(LockIsFree());
    }

    TempDir appDir_;
    TempDir runtime_;
};

TEST_F(AppLifecycle, ALaterStartThatIsNotDestroyEndsAndLeavesTheRunningInstance) {
    auto running = StartRunning();
    ASSERT_TRUE(running);
    const std::vector<std::vector<std::string>> starts{
        {}, {"Hide"}, {"hide"}, {"Hide", "Hide"}, {"Destroy", "now"}, {"destroy"}, {"anything"}};
    for (const auto& args : starts) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const test::ProcessResult r = StartAgain(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_FALSE(fs::exists(LaterReceiverLog()));  // it touched no receiver
        EXPECT_TRUE(running->IsRunning());
    }
    // It still answers: it ends when asked.
    EXPECT_EQ(StartAgain({"Destroy"}).code, 0);
    ExpectEndedCleanly(*running);
}

TEST_F(AppLifecycle, DestroyEndsTheRunningInstanceWhateverItWasStartedWith) {
    for (const std::vector<std::string>& firstArgs : {std::vector<std::string>{}, {"Hide"}}) {
        SCOPED_TRACE(::testing::PrintToString(firstArgs));
        auto running = StartRunning(firstArgs);
        ASSERT_TRUE(running);
        WaitForCommands(*running, 1);
        const test::ProcessResult r = StartAgain({"Destroy"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_FALSE(fs::exists(LaterReceiverLog()));
        ExpectEndedCleanly(*running);
        // The instance had found the virtual receiver and written its profile.
        EXPECT_NE(test::ReadFile(ReceiverLog()), "");
    }
}

TEST_F(AppLifecycle, TheFirstWriteOfTheMouseSetsTheDesktopPointerFromTheProfile) {
    ProfileStore store(AppPaths::Portable(appDir_.path()));
    store.ResetProfiles(-1);
    store.Profiles[0].EnhancePointerPrecision = 0;
    store.Profiles[0].PointerSpeed = 20;
    ASSERT_TRUE(store.SaveProfiles(-1).Ok());
    // The desktop's settings in a file of the test's own.
    const fs::path settingsHome = runtime_ / "settings";
    test::ProcessOptions options = Options();
    options.Environment["GSETTINGS_BACKEND"] = "keyfile";
    options.Environment["XDG_CONFIG_HOME"] = settingsHome.string();
    ChildProcess running(App().string(), {}, options);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(SocketPath()) && running.IsRunning() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(SocketPath()));
    WaitForCommands(running, 1);
    EXPECT_EQ(StartAgain({"Destroy"}).code, 0);
    ExpectEndedCleanly(running);
    ASSERT_NE(test::ReadFile(ReceiverLog()), "");
    // The store's file, line by line (GLib may or may not end it with a line break).
    std::vector<std::string> lines;
    std::istringstream file(test::ReadFile(settingsHome / "glib-2.0" / "settings" / "keyfile"));
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"[org/gnome/desktop/peripherals/mouse]", "accel-profile='flat'",
                                               "speed=1.0"}));
}

TEST_F(AppLifecycle, DestroyWithNothingRunningOnlyReadsTheConfiguration) {
    const test::ProcessResult r = StartAgain({"Destroy"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::exists(appDir_ / "config.ini"));  // read first, written back with its defaults
    EXPECT_FALSE(fs::exists(appDir_ / "config" / "Default1.pro"));  // no profile loaded
    EXPECT_FALSE(fs::exists(SocketPath()));
    EXPECT_FALSE(fs::exists(LaterReceiverLog()));  // no receiver opened
    EXPECT_TRUE(LockIsFree());
}

TEST_F(AppLifecycle, ATerminationSignalEndsTheApplicationAsItsExitDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        auto running = StartRunning();
        ASSERT_TRUE(running);
        running->Signal(signal);
        ExpectEndedCleanly(*running);
    }
    // And the next start runs as the only instance.
    auto next = StartRunning();
    ASSERT_TRUE(next);
    next->Signal(SIGTERM);
    ExpectEndedCleanly(*next);
}

TEST_F(AppLifecycle, AnExitDuringTheFirstWriteEndsItBetweenTwoCommands) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "Destroy" : "SIGTERM");
        fs::remove(ReceiverLog());
        test::ProcessOptions options = Options();
        options.Environment["QUELVARD_VIRTUAL"] = "latency=40,log=" + ReceiverLog().string();
        ChildProcess running(App().string(), {}, options);
        WaitForCommands(running, 3);
        if (destroy) {
            EXPECT_EQ(StartAgain({"Destroy"}).code, 0);
        } else {
            running.Signal(SIGTERM);
        }
        ExpectEndedCleanly(running);
        // Cut short (a whole write has more than 40 commands), and the command in flight
        // was answered before the end: the mouse is never left inside a command.
        EXPECT_LT(LogLines("out"), 20);
        EXPECT_EQ(LogLines("in"), LogLines("out"));
    }
}

TEST_F(AppLifecycle, ASignalOrDestroyEndsAStartStoppedAtNoSkinFiles) {
    fs::remove(appDir_ / "skins");
    fs::create_directory(appDir_ / "skins");  // still a portable folder, but without skins
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "Destroy" : "SIGTERM");
        auto running = StartRunning();  // it listens before it builds the windows
        ASSERT_TRUE(running);
        if (destroy) {
            EXPECT_EQ(StartAgain({"Destroy"}).code, 0);
        } else {
            running->Signal(SIGTERM);
        }
        // The box closed: neither killed nor left waiting; the start failed all the same.
        ExpectEndedCleanly(*running, 1);
    }
    EXPECT_EQ(test::ReadFile(ReceiverLog()), "");  // the box came before any receiver
}

// A start that fails shows its box, writes the same message once on standard error and,
// once the box is gone, ends with exit code 1, so that a launcher and the session's journal
// see it. The box waits for the user; a termination signal ends it here, as it would when
// the session ends. Skin pictures are decoded at the window's first showing (at the
// receiver's arrival, or after "Hide" when a later start asks for the window): pictures
// that do not decode then fail the start too.
TEST_F(AppLifecycle, AStartThatFailsWritesItsMessageAndEndsWithExitCode1) {
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        const char* ConfigIni;      // written before the start when not null
        const char* BrokenPicture;  // a skin file that does not decode, or null
        bool EmptySkins;            // a skins folder without skins
        bool ShownByALaterStart;    // the first showing is asked for by a later start
        std::string Message;        // standard error's line
    };
    const fs::path skins = appDir_ / "skins";
    const auto pictureError = [&skins](const char* picture) {
        return "quelvard-mouse: " + (skins / "skin_config.ini").string() + ": picture " + (skins / picture).string() +
               ": BMP: not a bitmap file";
    };
    const Case cases[] = {
        {"no skin files", {}, nullptr, nullptr, true, false, "quelvard-mouse: No Skin Files!!"},
        {"a configuration value that is not a number", {}, "[Setting]\nVID=xyz\n", nullptr, false, false,
         "quelvard-mouse: " + (appDir_ / "config.ini").string() + ": \"VID\" = \"xyz\" is not a valid hexadecimal number"},
        {"a Normal picture, read at the start", {"Hide"}, nullptr, "config_normal.bmp", false, false,
         pictureError("config_normal.bmp")},
        {"an Over picture at the first showing, the receiver's arrival", {}, nullptr, "config_over.bmp", false, false,
         pictureError("config_over.bmp")},
        {"an Over picture at the first showing of a Hide start", {"Hide"}, nullptr, "config_over.bmp", false, true,
         pictureError("config_over.bmp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(skins);
        fs::remove(appDir_ / "config.ini");
        fs::create_directory(skins);
        if (!c.EmptySkins) {
            for (const auto& entry : fs::directory_iterator(QUELVARD_SKIN_DIR)) {
                const fs::path name = entry.path().filename();
                if (c.BrokenPicture != nullptr && name == c.BrokenPicture) {
                    test::WriteFile(skins / name, "not a picture");
                } else {
                    fs::create_symlink(entry.path(), skins / name);
                }
            }
        }
        if (c.ConfigIni != nullptr) test::WriteFile(appDir_ / "config.ini", c.ConfigIni);
        fs::remove(Errors());

        auto start = StartWithErrors(c.Args);
        if (c.ShownByALaterStart) {
            // It runs in the tray, its pictures not decoded yet, until a later start asks
            // for the window.
            ASSERT_TRUE(Await([&] { return fs::exists(SocketPath()) || !start->IsRunning(); }));
            ASSERT_TRUE(start->IsRunning());
            EXPECT_EQ(OwnErrorLines(), std::vector<std::string>{});
            const test::ProcessResult later = StartAgain({});
            EXPECT_EQ(later.code, 0);  // the hand-over itself went well
            EXPECT_EQ(later.err, "");
        }
        // The message is written just before the box shows; the box then waits.
        ASSERT_TRUE(Await([&] { return !OwnErrorLines().empty() || !start->IsRunning(); }));
        EXPECT_TRUE(start->IsRunning());
        start->Signal(SIGTERM);
        ExpectEndedCleanly(*start, 1);
        EXPECT_EQ(OwnErrorLines(), std::vector<std::string>{c.Message}) << test::ReadFile(Errors());  // once
    }
}

// "Destroy" that cannot reach the running instance (it holds the lock but does not
// listen) says so and fails.
TEST_F(AppLifecycle, ADestroyThatCannotReachTheRunningInstanceFails) {
    InstanceLock held(LockPath());
    ASSERT_TRUE(held.TryAcquire());
    const test::ProcessResult r = StartAgain({"Destroy"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "quelvard-mouse: the running instance could not be reached\n");
    EXPECT_FALSE(fs::exists(LaterReceiverLog()));
}

}  // namespace
}  // namespace quelvard
