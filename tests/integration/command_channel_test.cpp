// SPDX-License-Identifier: GPL-3.0-or-later
// The acknowledged command channel against a virtual receiver on the fake clock.
#include "device_link_fixture.h"

namespace quelvard::test {
namespace {

// Drives the acknowledged command channel of a DeviceLink against virtual receivers whose
// behaviour is set by fault strings such as "latency=1" or "silent-after=0". Each test holds a
// receiver through the fixture, sends commands, and measures the fake-clock time that passes
// inside SendCommand, since the call runs the pump itself until it returns. It then checks the
// result, whether an acknowledgement is still pending and what was written or accepted. The tests
// cover the echo, the extra wait of three codes, the 3000 ms limit, unplugs and swaps, report
// filtering, start-up and termination, and a backend whose writes fail.
class CommandChannelTest : public DeviceLinkTest {
protected:
    // Sends the given code with the fixed parameters 1 to 5, for tests where only the code
    // matters.
    bool Send(std::uint8_t code) { return link->Channel.SendCommand(code, 1, 2, 3, 4, 5); }
};

TEST_F(CommandChannelTest, EchoAcknowledgesAndOnlyTheThreeCodesSettle) {
    auto receiver = Hold("latency=1");
    struct Case {
        std::uint8_t Code;
        std::vector<std::uint8_t> Params;
        int Ms;
    };
    // With latency=1 the echo comes after 1 ms, so most codes take exactly 1 ms; 0x31, 0x53 and
    // 0x52 then wait a further 100 ms, which makes 101.
    const Case cases[] = {
        {0xB2, {0, 9, 9, 0, 5}, 1},        {0x31, {4, 4, 32, 0, 0}, 101},
        {0x53, {3, 0, 0, 0, 0}, 101},       {0x51, {0, 3, 1, 0xA4, 0}, 1},
        {0x51, {4, 0, 0, 0, 0}, 1},         {0x51, {8, 58, 0, 0, 0}, 1},
        {0x52, {0x80, 0, 0, 0, 0}, 101},
    };
    for (const Case& c : cases) {
        const std::int64_t t0 = pump.Now();
        EXPECT_TRUE(link->Channel.SendCommand(c.Code, c.Params[0], c.Params[1], c.Params[2], c.Params[3],
                                              c.Params[4]))
            << int(c.Code);
        EXPECT_EQ(pump.Now() - t0, c.Ms) << int(c.Code);
        EXPECT_FALSE(link->Channel.AckPending());
        // Nothing is left running to wake the loop once the command is done.
        EXPECT_FALSE(link->Channel.TimerDevAck().IsActive()) << int(c.Code);
    }
    // The first report holds report ID 5, then the code and its five parameters: seven bytes.
    EXPECT_EQ(receiver->Written().front(), (VirtualReceiver::OutputReport{5, 0xB2, 0, 9, 9, 0, 5}));
    EXPECT_TRUE(receiver->Firmware().Log().empty());
}

TEST_F(CommandChannelTest, NoMouseWritesNothingAndKeepsLastCommand) {
    // No receiver is held, so the call fails before writing anything.
    EXPECT_FALSE(Send(0xB2));
    EXPECT_EQ(link->Channel.LastCommand(), (DeviceCommand{}));
    EXPECT_EQ(link->Channel.CommandsWritten(), 0);
}

TEST_F(CommandChannelTest, NoAnswerFailsAfterExactly3000ms) {
    // A silent receiver lets the wait run to its full limit; the acknowledgement stays pending,
    // and exactly one report went out.
    auto receiver = Hold("silent-after=0");
    const std::int64_t t0 = pump.Now();
    EXPECT_FALSE(Send(0xB2));
    EXPECT_EQ(pump.Now() - t0, 3000);
    EXPECT_TRUE(link->Channel.AckPending());
    EXPECT_EQ(receiver->Written().size(), 1u);
}

TEST_F(CommandChannelTest, UnplugDuringTheWaitEndsItAtOnce) {
    auto receiver = Hold("latency=500");
    // The echo would take 500 ms, so a return at 20 ms shows that the unplug ended the wait.
    auto pull = pump.CreateTimer([&] { receiver->Unplug(); }, true);
    pull->Start(20);
    const std::int64_t t0 = pump.Now();
    EXPECT_FALSE(Send(0xB2));
    EXPECT_EQ(pump.Now() - t0, 20);
    EXPECT_FALSE(link->Connection.IsMouseConnected());
    // The unplug event is only delivered here, and only then does the host see offline and close.
    pump.RunFor(0);  // the unplug event itself
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"offline", "close"}));
    EXPECT_FALSE(Send(0xB2));  // nothing to write to any more
    EXPECT_EQ(receiver->Written().size(), 1u);
}

TEST_F(CommandChannelTest, ReceiverReplacedDuringTheSettleFailsTheCommand) {
    // The echo comes after 1 ms; at 50 ms, inside the settle, the receiver is pulled and
    // the unplug's enumeration takes (and writes) the other one.
    auto first = Hold("latency=1");
    auto second = Plug();
    auto pull = pump.CreateTimer([&] { first->Unplug(); }, true);
    pull->Start(50);
    // The echo arrives at 1 ms and the settle of 0x31 runs until 101 ms, so the pull at 50 ms
    // falls inside it and the command fails.
    EXPECT_FALSE(link->Channel.SendCommand(0x31, 4, 4, 32, 0, 0));
    EXPECT_TRUE(second->IsClaimed());
    EXPECT_EQ(first->Written().size(), 1u);
    // The second receiver got the arrival write, whose last command is this stage command, and the
    // first got only the 0x31 report.
    EXPECT_EQ(CommandsOf(*second).back(), "B2 02 09 09 00 00");
}

TEST_F(CommandChannelTest, UnplugDuringTheSettleEndsItAtOnce) {
    auto receiver = Hold("latency=1");
    auto pull = pump.CreateTimer([&] { receiver->Unplug(); }, true);
    pull->Start(30);
    const std::int64_t t0 = pump.Now();
    EXPECT_FALSE(link->Channel.SendCommand(0x53, 3, 0, 0, 0, 0));
    // 0x53 settles, so without the unplug this call would take 101 ms.
    EXPECT_EQ(pump.Now() - t0, 30);
    EXPECT_FALSE(link->Channel.AckPending());  // the echo had come
}

TEST_F(CommandChannelTest, ReportsOfWrongIdOrSizeNeitherAcknowledgeNorReachTheBattery) {
    auto receiver = Hold("silent-after=0,latency=5");
    // Each entry differs from an accepted report, which has ID 5 and five data bytes, in its ID or
    // its length, including the battery code 0x75 and an empty report.
    const std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> junk = {
        {4, {0xB2, 0, 0, 0, 0}},           {5, {0xB2, 0, 0, 0}},          {5, {0xB2, 0, 0, 0, 0, 0}},
        {0, {5, 0xB2, 0, 0, 0}},           {4, {0x75, 230, 0, 0, 0}},     {5, {0x75, 230, 0, 0}},
        {5, {0x75, 230, 0, 0, 0, 0}},      {5, {}},
    };
    for (const auto& [id, data] : junk) receiver->SendInputReport(id, data);
    EXPECT_FALSE(Send(0xB2));
    // No junk battery report was taken, so the level keeps its unread value of -1.
    EXPECT_EQ(link->Battery.BatteryLevel(), -1);
    EXPECT_EQ(link->Channel.ReceivedReport(), (DeviceReport{}));
}

// Every input report the channel accepts, as hex with its report ID.
struct AcceptedReports final : ChannelTrace {
    std::vector<std::string> In;
    void OutputReportWritten(std::span<const std::uint8_t>) override {}
    void InputReportAccepted(std::uint8_t reportId, const DeviceReport& data) override {
        // For example, ID 5 with the echo of 0xB2 gives "05 B2 00 00 00 00".
        In.push_back(Hex(std::span(&reportId, 1)) + " " + Hex(data));
    }
};

TEST_F(CommandChannelTest, JunkAroundEveryAnswerIsDropped) {
    // Before each echo the receiver sends the same code with report ID 4, with four data
    // bytes and with six: any of them, taken, would acknowledge the command too.
    auto receiver = Hold("junk=1");
    AcceptedReports trace;
    link->Channel.SetTrace(&trace);
    EXPECT_TRUE(Send(0xB2));
    EXPECT_TRUE(link->Channel.SendCommand(0x31, 4, 4, 32, 0, 0));
    // The trace is a local and the link outlives it, so the pointer is cleared before the trace
    // goes out of scope.
    link->Channel.SetTrace(nullptr);
    // Exactly one accepted report per command: the valid echo, with none of the junk around it.
    EXPECT_EQ(trace.In, (std::vector<std::string>{"05 B2 00 00 00 00", "05 31 00 00 00 00"}));
}

TEST_F(CommandChannelTest, BatteryReportDuringTheWaitCountsButDoesNotAcknowledge) {
    auto receiver = Hold("silent-after=0,latency=10");
    receiver->SendInputReport(5, {0x75, 230, 0, 0, 0});
    EXPECT_FALSE(Send(0xB2));
    // The battery report is taken while the command waits, even though the command itself times
    // out.
    EXPECT_EQ(link->Battery.BatteryLevel(), 230);
}

TEST_F(CommandChannelTest, LateEchoOfTheSameCodeAcknowledgesTheCurrentCommand) {
    auto receiver = Hold("silent-after=0,latency=40");
    receiver->SendInputReport(5, {0xB2, 0, 0, 0, 0});  // the echo of an earlier B2
    const std::int64_t t0 = pump.Now();
    EXPECT_TRUE(Send(0xB2));
    // The queued report arrives after the 40 ms latency and carries the same code, so it
    // acknowledges the new command.
    EXPECT_EQ(pump.Now() - t0, 40);
    // An echo of another code does not.
    receiver->SendInputReport(5, {0xB2, 0, 0, 0, 0});
    EXPECT_FALSE(Send(0x51));
}

TEST_F(CommandChannelTest, ReportsAreIgnoredBeforeStartUpAndWhileTerminating) {
    auto receiver = Hold("silent-after=0,latency=1");
    // Round one has no start-up; round two has started but is terminating, and neither round may
    // take the battery report.
    for (bool startup : {false, true}) {
        state.StartupSucceeded = startup;
        state.Terminating = startup;  // the second round: started, but ending
        receiver->SendInputReport(5, {0x75, 230, 0, 0, 0});
        pump.RunFor(5);
        EXPECT_EQ(link->Battery.BatteryLevel(), -1);
    }
}

TEST_F(CommandChannelTest, TerminatingEndsTheWaitAtOnce) {
    auto receiver = Hold("silent-after=0");
    auto quit = pump.CreateTimer([&] { state.Terminating = true; }, true);
    quit->Start(30);
    const std::int64_t t0 = pump.Now();
    EXPECT_FALSE(Send(0xB2));
    // Setting Terminating at 30 ms ends a wait that would otherwise run for 3000 ms.
    EXPECT_EQ(pump.Now() - t0, 30);
}

// A device whose writes fail, or are short.
class BrokenDevice final : public HidDevice {
public:
    BrokenDevice(HidDeviceInfo info, int result) : info_(std::move(info)), result_(result) {}
    const HidDeviceInfo& Info() const override { return info_; }
    bool IsPluggedIn() const override { return true; }
    void SetListener(HidDeviceListener*) override {}
    // Returns the configured result for every write, whatever the data.
    int WriteOutputReport(std::span<const std::uint8_t>) override { return result_; }

private:
    HidDeviceInfo info_;
    int result_;
};

class BrokenBackend final : public HidBackend {
public:
    // Copies the Info of a virtual receiver so that recognition accepts the broken device as the
    // receiver.
    explicit BrokenBackend(int result) : result_(result) {
        VirtualHidBackend model(pump_);
        info_ = model.Plug({})->Info();
    }
    std::vector<HidDeviceInfo> Enumerate() override { return {info_}; }
    void SetListener(HidBackendListener*) override {}
    std::unique_ptr<HidDevice> Open(const HidDeviceInfo& info) override {
        return std::make_unique<BrokenDevice>(info, result_);
    }

private:
    FakeEventPump pump_;
    HidDeviceInfo info_;
    int result_;
};

TEST(CommandChannelWriteFailure, FailedOrShortWriteReturnsFalseAtOnce) {
    // None of these equals the seven bytes of one output report, so each counts as a failed write.
    for (int result : {-1, 0, 3, 8}) {
        FakeEventPump pump;
        BrokenBackend backend(result);
        Configuration config;
        TempDir dir;
        ProfileStore store(AppPaths::Portable(dir.path()));
        RunState state{true, false};
        DeviceLink link(pump, backend, config, store, state, nullptr);
        // Takes the device without the write that arrival does.
        link.Connection.CheckOutByCallback();
        ASSERT_TRUE(link.Connection.IsMouseConnected());
        EXPECT_FALSE(link.Channel.SendCommand(0xB2, 0, 0, 0, 0, 0)) << result;
        // The failure returns before any fake time passes, yet the acknowledgement stays pending
        // with its timer running, and nothing counts as written.
        EXPECT_EQ(pump.Now(), 0) << result;
        EXPECT_TRUE(link.Channel.AckPending());
        EXPECT_TRUE(link.Channel.TimerDevAck().IsActive());
        EXPECT_EQ(link.Channel.CommandsWritten(), 0);
    }
}

}  // namespace
}  // namespace quelvard::test
