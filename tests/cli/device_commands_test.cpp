// SPDX-License-Identifier: GPL-3.0-or-later
// quelvardctl apply and status against the virtual receiver, run as a program in fresh
// application directories.
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::TempDir;

// One run of quelvardctl: its exit code, stdout already split into lines, and stderr as one
// string.
struct Result {
    int code;
    std::vector<std::string> lines;
    std::string err;
};

// Runs quelvardctl with --dir, the environment's device variables removed and then set as
// given ("NAME=value" entries), and the given words.
Result Ctl(const std::filesystem::path& dir, const std::vector<std::string>& environment,
           const std::vector<std::string>& words) {
    test::ProcessOptions options;
    // nullopt removes the variable from the child's environment, so settings in the shell that
    // runs the tests cannot steer the device; entries given by the test can set it again.
    options.Environment["QUELVARD_DEVICE"] = std::nullopt;
    options.Environment["QUELVARD_VIRTUAL"] = std::nullopt;
    for (const std::string& entry : environment) {
        // Splits at the first '=' only, so a value may itself contain '=':
        // "QUELVARD_VIRTUAL=log=/x" sets QUELVARD_VIRTUAL to "log=/x".
        const std::size_t eq = entry.find('=');
        options.Environment[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    std::vector<std::string> args{"--dir", dir.string()};
    args.insert(args.end(), words.begin(), words.end());
    const test::ProcessResult r = test::RunProcess(QUELVARDCTL, args, options);
    return Result{r.code, r.Lines(), r.err};
}

// Keeps, in order, the lines that begin with the prefix; the tests use it to count "out" and "in"
// trace lines separately.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.starts_with(prefix)) out.push_back(l);
    return out;
}

TEST(QuelvardctlApply, TraceOfAFactoryWriteAndItsAcknowledgements) {
    TempDir dir;
    // "--trace" prints each report written ("out") and each answer read ("in"), then a final
    // "sync:" line.
    const Result r = Ctl(dir.path(), {}, {"apply", "--device", "virtual", "--trace"});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_GE(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0], "out 05 B2 00 09 09 00 05");
    EXPECT_EQ(r.lines[1], "in 05 B2 00 00 00 00");
    EXPECT_EQ(r.lines.back(), "sync: ok");
    // Each command is answered by the echo of its code before the next goes out.
    for (std::size_t i = 0; i + 1 < r.lines.size(); i += 2) {
        ASSERT_TRUE(r.lines[i].starts_with("out 05 ")) << r.lines[i];
        // Characters 7 and 8 are the code after "out 05 ". For "out 05 B2 00 ..." the answer
        // expected is "in 05 B2 00 00 00 00".
        EXPECT_EQ(r.lines[i + 1], "in 05 " + r.lines[i].substr(7, 2) + " 00 00 00 00");
    }
    // The last command sits third from the end: after it come its answer and the sync line.
    EXPECT_EQ(r.lines[r.lines.size() - 3], "out 05 B2 02 09 09 00 00");
}

TEST(QuelvardctlApply, DpiIndicatorFromConfigIni) {
    TempDir dir;
    // "init" writes a config.ini with the indicator set to 0; the test turns it to 1 in place.
    ASSERT_EQ(Ctl(dir.path(), {}, {"init"}).code, 0);
    std::string ini = test::ReadFile(dir / "config.ini");
    const auto at = ini.find("DPI Indicator=0");
    ASSERT_NE(at, std::string::npos);
    // 15 is the length of "DPI Indicator=0", so exactly that key and value are replaced.
    ini.replace(at, 15, "DPI Indicator=1");
    test::WriteFile(dir / "config.ini", ini);
    // Here the device is chosen through QUELVARD_DEVICE instead of "--device".
    const Result r = Ctl(dir.path(), {"QUELVARD_DEVICE=virtual"}, {"apply", "--trace"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Only the second command written is checked; it is the one expected to carry the changed
    // setting.
    EXPECT_EQ(Starting(r.lines, "out")[1], "out 05 B2 01 09 04 00 04");
}

TEST(QuelvardctlApply, SilentMouseFailsWithTheCountOfCommandsWritten) {
    TempDir dir;
    // QUELVARD_VIRTUAL takes comma-separated settings. With silent-after=2 the mouse answers two
    // commands and then stays silent; junk adds reports that are not answers.
    const Result r = Ctl(dir.path(), {"QUELVARD_VIRTUAL=silent-after=2,junk=1"}, {"apply", "--device", "virtual", "--trace"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Starting(r.lines, "out").size(), 3u);
    EXPECT_EQ(Starting(r.lines, "in").size(), 2u);  // the junk around the answers is not shown
    // The failure line gives the number of commands written, three here, and the exit code is 1.
    EXPECT_EQ(r.lines.back(), "sync: failed 3");
}

TEST(QuelvardctlApply, BadVirtualSettingsAndUnknownDeviceAreRefused) {
    TempDir dir;
    // A setting with a malformed value fails with exit 1 and a message naming the variable, while
    // an unknown device name is a usage error, exit 2.
    const Result bad = Ctl(dir.path(), {"QUELVARD_VIRTUAL=latency=fast"}, {"apply", "--device", "virtual"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("QUELVARD_VIRTUAL"), std::string::npos) << bad.err;
    EXPECT_EQ(Ctl(dir.path(), {}, {"apply", "--device", "usb"}).code, 2);
}

TEST(QuelvardctlApply, TheVirtualReceiversLogHasTheTracesLines) {
    TempDir dir;
    const std::string log = (dir / "reports.log").string();
    // log= makes the virtual receiver write each report it exchanges to that file.
    const Result r = Ctl(dir.path(), {"QUELVARD_VIRTUAL=log=" + log}, {"apply", "--device", "virtual", "--trace"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> trace = r.lines;
    // The log has no sync line, so it is removed before the comparison; the lines must otherwise
    // match one for one.
    trace.pop_back();  // "sync: ok"
    std::vector<std::string> logged;
    std::istringstream in(test::ReadFile(log));
    for (std::string line; std::getline(in, line);) logged.push_back(line);
    EXPECT_EQ(logged, trace);
}

TEST(QuelvardctlApply, AVirtualReceiverLogThatCannotBeWrittenFailsTheCommand) {
    TempDir dir;
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO without a reader is refused at once rather than waited on.
    for (const std::string& file : {fifo, dir.path().string(), std::string("/dev/full")}) {
        const Result r = Ctl(dir.path(), {"QUELVARD_VIRTUAL=log=" + file}, {"apply", "--device", "virtual"});
        EXPECT_EQ(r.code, 1) << file;
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
        // The failure comes before any write, so stdout stays empty, not even a "sync:" line.
        EXPECT_EQ(r.lines, std::vector<std::string>{}) << file;
    }
}

TEST(QuelvardctlApply, AReceiverThatArrivesDuringTheWaitIsWritten) {
    TempDir dir;
    // The receiver appears within apply's wait, and the whole write still runs from the first
    // command.
    const Result r = Ctl(dir.path(), {"QUELVARD_VIRTUAL=plug-after=300"}, {"apply", "--device", "virtual", "--trace"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines.front(), "out 05 B2 00 09 09 00 05");
    EXPECT_EQ(r.lines.back(), "sync: ok");
}

TEST(QuelvardctlApply, AWriteCutShortByAnUnplugIsReported) {
    TempDir dir;
    // The receiver goes away partway through. Without "--trace" the only stdout line is the
    // failure with its count.
    const Result r = Ctl(dir.path(), {"QUELVARD_VIRTUAL=unplug-after=3"}, {"apply", "--device", "virtual"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"sync: failed 3"}));
}

TEST(QuelvardctlApply, NoReceiverIsOneLineOnStderr) {
    TempDir dir;
    // The virtual receiver arrives only after the 2 s that apply waits.
    const Result r = Ctl(dir.path(), {"QUELVARD_VIRTUAL=plug-after=60000"}, {"apply", "--device", "virtual"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.lines.empty());
    // No receiver within the wait prints nothing on stdout and exactly this one line on stderr.
    EXPECT_EQ(r.err, "quelvardctl: no receiver found\n");
}

TEST(QuelvardctlStatus, AReceiverArrivingWhileWatchingIsReportedButNotWritten) {
    TempDir dir;
    ASSERT_EQ(Ctl(dir.path(), {}, {"init"}).code, 0);
    // A write of the profile saves the five profile files first, each replaced by a new
    // file: a second name for each shows whether it is still the same file afterwards.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> names;
    // The five profile files made by init each get a second name through a hard link. Replacing a
    // file breaks the link, so equivalent() later proves that no profile file was written.
    for (int n = 1; n <= 5; ++n) {
        const std::filesystem::path file = dir / ("config/Default" + std::to_string(n) + ".pro");
        const std::filesystem::path keep = dir / ("keep" + std::to_string(n));
        std::filesystem::create_hard_link(file, keep);
        names.emplace_back(file, keep);
    }
    // The receiver is plugged in during the watch. status reports the change from "none" to
    // "connected".
    const Result r = Ctl(dir.path(), {"QUELVARD_VIRTUAL=plug-after=200"}, {"status", "--device", "virtual", "--watch", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines, (std::vector<std::string>{"receiver: none", "receiver: connected"}));
    // Every profile file still shares its inode with its link, so the arrival triggered no profile
    // write.
    for (const auto& [file, keep] : names) EXPECT_TRUE(std::filesystem::equivalent(file, keep)) << file;
}

TEST(QuelvardctlStatus, WatchPrintsOneLinePerBatteryReport) {
    TempDir dir;
    // battery= gives successive readings, battery-interval the gap between them. The expected
    // lines show one line per reading after "connected".
    const Result r =
        Ctl(dir.path(), {"QUELVARD_VIRTUAL=battery=230:250:0:255,battery-interval=150"}, {"status", "--device", "virtual", "--watch", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    // A reading out of range repeats the last good line, and a 0 reading shows charging while
    // keeping the last level.
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "receiver: connected",
                           "battery: level=230 image=BatteryState2.bmp charging=no",
                           "battery: level=230 image=BatteryState2.bmp charging=no",  // 250: out of range
                           "battery: level=230 image=BatteryState0.bmp charging=yes",
                           "battery: level=255 image=BatteryState6.bmp charging=no",
                       }));
}

TEST(QuelvardctlStatus, ChargingAnimationTicksAreLinesToo) {
    TempDir dir;
    // A charging state with no level known prints each animation tick as its own line, stepping
    // through the images, and the expected output ends with the "None" image and charging off.
    const Result r = Ctl(dir.path(), {"QUELVARD_VIRTUAL=battery=0,battery-interval=10"}, {"status", "--device", "virtual", "--watch", "4"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "receiver: connected",
                           "battery: level=-1 image=BatteryState0.bmp charging=yes",
                           "battery: level=-1 image=BatteryState1.bmp charging=yes",
                           "battery: level=-1 image=BatteryState2.bmp charging=yes",
                           "battery: level=-1 image=BatteryState3.bmp charging=yes",
                           "battery: level=-1 image=BatteryStateNone.bmp charging=no",
                       }));
}

}  // namespace
}  // namespace quelvard
