// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual receiver's report log: every report written to it and sent by it, one line
// each as the command line's trace shows them, appended to a file as it happens.
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include "device/apply_profile.h"
#include "device_link_fixture.h"

namespace quelvard::test {
namespace {

// Splits on '\n' with getline, so a final line ending adds no empty line and empty text gives no
// lines at all.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ReportLogTest : public DeviceLinkTest {
protected:
    // The log lives in the fixture's temporary folder, so each test starts without one unless it
    // writes it first.
    std::string LogPath() const { return (dir / "reports.log").string(); }
    // Rereads the whole file on each call, so a test can call it at several moments and see only
    // what has been appended so far.
    std::vector<std::string> Log() const { return LinesOf(ReadFile(LogPath())); }
};

TEST_F(ReportLogTest, AFactoryWriteIsEachCommandFollowedByItsEcho) {
    auto receiver = Plug("log=" + LogPath());
    const ApplyOutcome outcome = ApplyProfileOnce(*link, pump, 2000);
    ASSERT_TRUE(outcome.Succeeded);
    const std::vector<std::string> log = Log();
    // Two lines per command the receiver took: the command as written, then its echo.
    ASSERT_EQ(log.size(), 2 * receiver->Written().size());
    EXPECT_EQ(log[0], "out 05 B2 00 09 09 00 05");
    EXPECT_EQ(log[1], "in 05 B2 00 00 00 00");
    for (std::size_t i = 0; i < receiver->Written().size(); ++i) {
        // Written() entries start with a byte the expected line supplies itself as "05", so only
        // the bytes after it are compared.
        const std::string command = Hex(std::span(receiver->Written()[i]).subspan(1));
        EXPECT_EQ(log[2 * i], "out 05 " + command);
        // The echo repeats only the command's first byte (its first two hex digits), followed by
        // four zero bytes.
        EXPECT_EQ(log[2 * i + 1], "in 05 " + command.substr(0, 2) + " 00 00 00 00");
    }
    // An empty error means every append succeeded.
    EXPECT_EQ(receiver->ReportLogError(), "");
}

TEST_F(ReportLogTest, JunkIsLoggedAsSentAndAnUnansweredCommandHasNoEcho) {
    // With junk=1 the receiver sends extra reports around the echo, and silent-after=1 stops it
    // answering after the first command.
    auto receiver = Plug("junk=1,silent-after=1,log=" + LogPath());
    ASSERT_FALSE(ApplyProfileOnce(*link, pump, 2000).Succeeded);
    const std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 6u);
    const std::vector<std::string> first(log.begin(), log.begin() + 6);
    // Each report is logged as sent, even with another report ID (04) or another length (one byte
    // short, one byte long), before the proper echo.
    EXPECT_EQ(first, (std::vector<std::string>{"out 05 B2 00 09 09 00 05", "in 04 B2 00 00 00 00", "in 05 B2 00 00 00",
                                                "in 05 B2 00 00 00 00 00", "in 05 B2 00 00 00 00",
                                                "out 05 B2 01 09 09 00 04"}));
    // Once the receiver is silent, only commands appear: an unanswered command adds no "in" line.
    for (std::size_t i = 6; i < log.size(); ++i) EXPECT_TRUE(log[i].starts_with("out ")) << log[i];
}

TEST_F(ReportLogTest, BatteryReportsAreLoggedWhenSent) {
    // The earlier line must survive, so opening the log appends instead of truncating.
    WriteFile(LogPath(), "earlier\n");
    auto receiver = Plug("battery=230:0,battery-interval=100,log=" + LogPath());
    auto device = backend.Open(receiver->Info());
    ASSERT_NE(device, nullptr);
    pump.RunFor(150);
    // After 150 ms with a 100 ms interval, exactly one battery report has gone out; 230 shows as
    // E6.
    EXPECT_EQ(Log(), (std::vector<std::string>{"earlier", "in 05 75 E6 00 00 00"}));
    pump.RunFor(100);
    // At 250 ms the second report carries the list's next value, 0.
    EXPECT_EQ(Log(), (std::vector<std::string>{"earlier", "in 05 75 E6 00 00 00", "in 05 75 00 00 00 00"}));
}

TEST_F(ReportLogTest, ANewLogIsCreatedWithTheUmasksMode) {
    // With umask 027 a file created as 0666 ends up 0640; loading the configuration, unlike
    // parsing it, creates the file.
    const mode_t old = ::umask(027);
    const auto loaded = LoadVirtualReceiverConfig("log=" + LogPath());
    ::umask(old);
    ASSERT_TRUE(loaded.Config) << loaded.Error;
    struct stat st {};
    ASSERT_EQ(::stat(LogPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ReportLogTest, WhatCannotBeALogIsRefusedNamingKeyAndFile) {
    const std::string folder = (dir / "folder").string();
    const std::string fifo = (dir / "fifo").string();
    const std::string file = (dir / "file").string();
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WriteFile(file, "");
    struct Case {
        std::string Path;
        bool FifoReader;  // a reader holds the FIFO open
        const char* Reason;
    };
    const Case cases[] = {
        {folder, false, "folder"},
        {fifo, false, "FIFO"},
        {fifo, true, "FIFO"},
        {(dir / "missing" / "reports.log").string(), false, ""},
        {file + "/reports.log", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        // O_NONBLOCK lets the read end open without waiting for a writer; it is closed again right
        // after loading.
        const int reader = c.FifoReader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        // The log key follows another key, so the error must still name "log=" with its own path.
        const auto loaded = LoadVirtualReceiverConfig("latency=2,log=" + c.Path);
        if (reader >= 0) ::close(reader);
        EXPECT_FALSE(loaded.Config);
        EXPECT_NE(loaded.Error.find("log=" + c.Path), std::string::npos) << loaded.Error;
        EXPECT_NE(loaded.Error.find(c.Reason), std::string::npos) << loaded.Error;
    }
    // An empty path is refused.
    EXPECT_FALSE(LoadVirtualReceiverConfig("log=").Config);
}

TEST_F(ReportLogTest, AFailedAppendIsKeptWhileTheReceiverGoesOn) {
    // Every write to /dev/full fails with ENOSPC, yet the profile still applies; only the error is
    // kept, naming the path.
    auto receiver = Plug("log=/dev/full");
    ASSERT_TRUE(ApplyProfileOnce(*link, pump, 2000).Succeeded);
    EXPECT_NE(receiver->ReportLogError().find("/dev/full"), std::string::npos) << receiver->ReportLogError();
}

TEST(VirtualReceiverConfig, LogIsThePathUpToTheNextComma) {
    // Blanks and '=' belong to the path; only a comma ends it.
    const auto r = ParseVirtualReceiverConfig("log=/tmp/a b=c.log,latency=3");
    ASSERT_TRUE(r.Config) << r.Error;
    EXPECT_EQ(r.Config->LogPath, "/tmp/a b=c.log");
    EXPECT_EQ(r.Config->LatencyMs, 3);
    EXPECT_EQ(r.Config->Log, nullptr);  // parsing opens nothing
}

}  // namespace
}  // namespace quelvard::test
