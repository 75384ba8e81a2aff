// SPDX-License-Identifier: GPL-3.0-or-later
// The hidraw device and backend against a SOCK_SEQPACKET socketpair standing in for the
// node: it keeps report boundaries as hidraw does, and closing the far end is a hang-up.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/linux/hidraw_backend.h"
#include "platform/linux/hidraw_device.h"
#include "platform/linux/hidraw_node.h"
#include "platform/linux/poll_event_pump.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

// The tests exercise HidrawDevice, DescribeHidrawNode, ParseHidId and HidrawBackend without real
// hardware. HidrawDeviceTest builds a device on one end of a socket pair and writes reports into
// the other end. It then runs the PollEventPump until the Recorder listener has logged enough
// events, so every delivery, unplug and reentrant close happens inside the loop. Open picks one
// collection of a fixture descriptor, which lets a test check a shared node's report filter by
// index. The backend tests check how Open reports an unopenable node and that a path can be
// claimed only once at a time.
Bytes Fixture(const std::string& name) {
    std::ifstream in(std::string(QUELVARD_FIXTURES) + "/hid/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each input report is logged as "in <id>: <bytes>" in decimal, and each unplug as "unplug", so
// tests compare event order as strings. onReport lets a test act from inside the callback.
struct Recorder : HidDeviceListener {
    std::vector<std::string> events;
    std::function<void()> onReport;
    void OnInputReport(HidDevice&, std::uint8_t id, std::span<const std::uint8_t> data) override {
        std::ostringstream line;
        line << "in " << int{id} << ":";
        for (auto b : data) line << ' ' << int{b};
        events.push_back(line.str());
        if (onReport) onReport();
    }
    void OnUnplug(HidDevice&) override { events.push_back("unplug"); }
};

class HidrawDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ignored, SIGPIPE no longer kills the process on a write to the closed peer; the write
        // fails with an error instead.
        std::signal(SIGPIPE, SIG_IGN);  // a socket's closed peer raises it; hidraw never does
        // Non-blocking, so the pump's reads stop at an empty queue instead of waiting.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_), 0);
    }
    void TearDown() override {
        // Only the far end is closed here; fds_[0] is handed to the device in Open.
        if (fds_[1] >= 0) ::close(fds_[1]);
    }

    // The device of collection `index` of a node with this descriptor, on fds_[0].
    std::unique_ptr<HidrawDevice> Open(const std::string& fixture, std::size_t index = 0) {
        auto infos = DescribeHidrawNode("/dev/hidraw7", {0x1209, 0x0001}, Fixture(fixture));
        // index must name one of the node's collections.
        EXPECT_LT(index, infos.size());
        auto device = std::make_unique<HidrawDevice>(pump_, fds_[0], infos[index], ReportFormatOf(infos[index]));
        device->SetListener(&recorder_);
        return device;
    }
    void Send(const Bytes& report) {
        // One write per report: SOCK_SEQPACKET delivers it as one packet, so reports never merge.
        ASSERT_EQ(::write(fds_[1], report.data(), report.size()), static_cast<ssize_t>(report.size()));
    }
    void HangUp() {
        ::close(fds_[1]);
        // -1 marks the end as gone, so TearDown does not close it twice.
        fds_[1] = -1;
    }
    // Runs the loop until n events were recorded (the deadline only guards a broken build).
    void RunUntilEvents(std::size_t n) {
        // RunUntil returns once the predicate holds. Tests that must also see nothing more run one
        // extra pass with RunFor(0).
        pump_.RunUntil([&] { return recorder_.events.size() >= n; }, pump_.Now() + 5000);
    }

    int fds_[2] = {-1, -1};
    PollEventPump pump_;
    Recorder recorder_;
};

TEST_F(HidrawDeviceTest, NumberedReportsArriveOneByOneWithTheirIdSplitOff) {
    auto device = Open("quelvard-receiver.bin");
    // Report ID 5 is split off and the rest is logged in decimal: 0x31 becomes 49.
    Send({5, 0x31, 0, 0, 0, 0});
    Send({5, 0x75, 200, 1, 0, 0});
    Send({5, 0x42});  // a short report keeps its own length
    RunUntilEvents(3);
    EXPECT_THAT(recorder_.events, ElementsAre("in 5: 49 0 0 0 0", "in 5: 117 200 1 0 0", "in 5: 66"));
}

TEST_F(HidrawDeviceTest, UnnumberedReportsAreReportZeroWithAllBytes) {
    auto device = Open("boot-mouse.bin");
    // With unnumbered reports the first byte is data, so all three bytes arrive under ID 0.
    Send({1, 0xFF, 0x01});
    RunUntilEvents(1);
    EXPECT_THAT(recorder_.events, ElementsAre("in 0: 1 255 1"));
}

TEST_F(HidrawDeviceTest, ACollectionOfASharedNodeGetsOnlyItsOwnReports) {
    auto vendor = Open("wireless-combo-receiver.bin", 3);  // reports 0x10 and 0x11
    // Reports 0x01 and 0x03 belong to other collections of the same node and must not reach this
    // device. 0x11 and 0x10 arrive in the order sent.
    Send({0x01, 1, 2, 3, 4, 5, 6});  // the mouse collection's report
    Send({0x11, 9});
    Send({0x03, 0xE9, 0x00});        // consumer control
    Send({0x10, 7});
    RunUntilEvents(2);
    // One more pass of the loop gives any wrongly delivered report a chance to show up.
    pump_.RunFor(0);
    EXPECT_THAT(recorder_.events, ElementsAre("in 17: 9", "in 16: 7"));
}

TEST_F(HidrawDeviceTest, AnOutputReportIsWrittenAsOnePacket) {
    auto device = Open("quelvard-receiver.bin");
    const Bytes command = {5, 0xB2, 0, 9, 9, 0, 5};
    // The whole report, ID byte included, is written, and its length is returned.
    EXPECT_EQ(device->WriteOutputReport(command), 7);
    Bytes got(64);
    const ssize_t n = ::read(fds_[1], got.data(), got.size());
    // A failed read leaves got empty, which fails the comparison below.
    got.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    EXPECT_EQ(got, command);
}

TEST_F(HidrawDeviceTest, HangUpUnplugsAtOnceAfterTheReportsAlreadyQueued) {
    auto device = Open("quelvard-receiver.bin");
    Send({5, 0x31, 0, 0, 0, 0});
    HangUp();
    // The report queued before the hang-up is delivered first, then exactly one unplug.
    RunUntilEvents(2);
    EXPECT_THAT(recorder_.events, ElementsAre("in 5: 49 0 0 0 0", "unplug"));
    EXPECT_FALSE(device->IsPluggedIn());
    // Once unplugged, a write returns -1.
    EXPECT_EQ(device->WriteOutputReport(Bytes{5, 1, 2, 3, 4, 5, 6}), -1);
    pump_.RunFor(0);
    EXPECT_EQ(recorder_.events.size(), 2u);  // unplugged once, nothing after
}

TEST_F(HidrawDeviceTest, AWriteToAVanishedDeviceFailsAndThenUnplugsFromTheLoop) {
    auto device = Open("quelvard-receiver.bin");
    HangUp();
    // The write fails with -1 at once. The unplug comes later, from the loop.
    EXPECT_EQ(device->WriteOutputReport(Bytes{5, 1, 2, 3, 4, 5, 6}), -1);
    EXPECT_TRUE(recorder_.events.empty());  // not from inside the caller's write
    RunUntilEvents(1);
    EXPECT_THAT(recorder_.events, ElementsAre("unplug"));
}

TEST_F(HidrawDeviceTest, TheListenerMayCloseTheDeviceWhileReportsAreWaiting) {
    auto device = Open("quelvard-receiver.bin");
    // The device is destroyed from its own callback, so the second queued report must never be
    // delivered.
    recorder_.onReport = [&] { device.reset(); };
    Send({5, 1, 0, 0, 0, 0});
    Send({5, 2, 0, 0, 0, 0});
    RunUntilEvents(1);
    pump_.RunFor(0);
    EXPECT_THAT(recorder_.events, ElementsAre("in 5: 1 0 0 0 0"));
    EXPECT_EQ(device, nullptr);
}

TEST(HidrawNode, EachTopLevelCollectionIsADeviceOfItsOwn) {
    const auto combo = DescribeHidrawNode("/dev/hidraw2", {0x1209, 0x0001}, Fixture("wireless-combo-receiver.bin"));
    ASSERT_EQ(combo.size(), 4u);
    // Each top-level collection gets its own entry, with the node path suffixed by #index. A node
    // with one collection keeps the bare path. SplitHidrawPath recovers node and index.
    EXPECT_EQ(combo[0].Path, "/dev/hidraw2#0");
    EXPECT_EQ(combo[3].Path, "/dev/hidraw2#3");
    EXPECT_EQ(combo[3].Caps.UsagePage, 0xFF00);
    EXPECT_TRUE(combo[3].CapsValid);
    EXPECT_EQ(SplitHidrawPath(combo[3].Path).Node, "/dev/hidraw2");
    EXPECT_EQ(SplitHidrawPath(combo[3].Path).Collection, 3u);

    const auto receiver = DescribeHidrawNode("/dev/hidraw5", {0x1209, 0x0001}, Fixture("quelvard-receiver.bin"));
    ASSERT_EQ(receiver.size(), 1u);
    EXPECT_EQ(receiver[0].Path, "/dev/hidraw5");
    EXPECT_EQ(receiver[0].VendorId, 0x1209);
    EXPECT_EQ(receiver[0].Caps.OutputReportByteLength, 7);

    // A descriptor that fails to parse still yields one entry, marked CapsValid false, so the node
    // is still listed.
    const auto broken = DescribeHidrawNode("/dev/hidraw6", {1, 2}, Bytes{0xC0});
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_FALSE(broken[0].CapsValid);
}

TEST(HidrawNode, HidIdGivesVendorAndProduct) {
    // Three colon-separated hex fields; vendor and product come from the last two.
    const auto id = ParseHidId("0003:00001209:00000001");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->VendorId, 0x1209);
    EXPECT_EQ(id->ProductId, 0x0001);
    // Rejected: empty text, a missing field, trailing characters, a malformed middle field, and
    // non-hex text.
    for (const char* bad : {"", "0003:00001209", "0003:00001209:00000001x", "0003:10000:0001", "x:1:2"})
        EXPECT_FALSE(ParseHidId(bad)) << bad;
}

// A node the user may not open: root passes file modes, but a read-only sysfs attribute
// refuses writing to everyone with EACCES.
std::string UnopenableNode() {
    const char* candidate = "/sys/kernel/uevent_seqnum";
    const int fd = ::open(candidate, O_RDWR | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    // errno is read only when open failed, so the close above cannot have changed it.
    return fd < 0 && errno == EACCES ? candidate : "";
}

TEST(HidrawBackend, ANodeWithoutPermissionIsSkippedWithOneLineNamingTheRule) {
    const std::string node = UnopenableNode();
    // If the attribute opens, or fails for another reason, the test is skipped rather than judged.
    if (node.empty()) GTEST_SKIP() << "no node that refuses opening here";
    PollEventPump pump;
    std::ostringstream err;
    HidrawBackend backend(pump, err);
    HidDeviceInfo info;
    info.Path = node;
    EXPECT_EQ(backend.Open(info), nullptr);
    // A second Open of the same node must not print again: the message appears once per node.
    EXPECT_EQ(backend.Open(info), nullptr);
    const std::string text = err.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_NE(text.find(node), std::string::npos);
    // The message names both the node and the udev rules file to install.
    EXPECT_NE(text.find("70-quelvard-mouse.rules"), std::string::npos);
}

TEST(HidrawBackend, ADeviceIsClaimedOnceUntilClosed) {
    test::TempDir dir;
    // An empty regular file stands in for a node; it is enough to open and claim.
    test::WriteFile(dir / "hidraw9", "");
    PollEventPump pump;
    HidrawBackend backend(pump);
    HidDeviceInfo info;
    info.Path = (dir / "hidraw9").string();
    auto first = backend.Open(info);
    ASSERT_NE(first, nullptr);
    // While first is held, a second Open of the same path returns nullptr. Releasing it frees the
    // claim.
    EXPECT_EQ(backend.Open(info), nullptr);
    first.reset();
    EXPECT_NE(backend.Open(info), nullptr);
}

}  // namespace
}  // namespace quelvard
