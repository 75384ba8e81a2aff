// SPDX-License-Identifier: GPL-3.0-or-later
// Finding, holding and losing the receiver.
#include "device_link_fixture.h"
#include "device/receiver_recognition.h"
#include "platform/virtual/receiver_descriptor.h"

namespace quelvard::test {
namespace {

// Checks how DeviceLink's connection finds, claims, writes and loses virtual receivers, and the
// order of calls it makes to the recording host. Receivers are plugged into the virtual backend;
// claiming then happens through Enumerate, or through arrival and unplug events that
// pump.RunFor(0) delivers. The receiver writes are compared as hex commands, and the host's block,
// pointer, online, show and close calls are compared as strings. Nested cases are included, where
// an unplug during one receiver's write or settle claims and fully writes another. Recognition is
// also tested directly with IsMouseReceiver, by changing one identity or capability field at a
// time.
class DeviceConnectionTest : public DeviceLinkTest {};

TEST_F(DeviceConnectionTest, ReceiverPresentAtStartIsWrittenAndShown) {
    auto receiver = Plug();
    link->Connection.Enumerate();
    EXPECT_TRUE(link->Connection.IsMouseConnected());
    EXPECT_EQ(CommandsOf(*receiver).front(), "B2 00 09 09 00 05");
    // The write at start is wrapped in block and unblock, with the pointer settings applied; only
    // then does the host hear online, and the window is shown.
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"block", "pointer", "unblock", "online", "show 1 reload"}));
}

TEST_F(DeviceConnectionTest, ArrivalAfterUnplugWritesAgainAndKeepsTheWindowHidden) {
    auto first = Plug();
    link->Connection.Enumerate();
    first->Unplug();
    pump.RunFor(0);
    EXPECT_FALSE(link->Connection.IsMouseConnected());
    host.Calls.clear();
    auto second = Plug();
    pump.RunFor(0);  // the arrival event
    EXPECT_TRUE(link->Connection.IsMouseConnected());
    EXPECT_FALSE(second->Written().empty());
    // A connection after the first keeps the window hidden, but still asks for a reload.
    EXPECT_EQ(host.Calls.back(), "show 0 reload");
}

TEST_F(DeviceConnectionTest, TwoReceiversTheSecondIsTakenWhenTheFirstGoes) {
    auto first = Plug();
    auto second = Plug();
    link->Connection.Enumerate();
    pump.RunFor(0);
    EXPECT_FALSE(first->Written().empty());
    // Only the claimed receiver is written; the other one waits untouched.
    EXPECT_TRUE(second->Written().empty());
    EXPECT_TRUE(first->IsClaimed());
    first->Unplug();
    pump.RunFor(0);
    EXPECT_TRUE(link->Connection.IsMouseConnected());
    EXPECT_TRUE(second->IsClaimed());
    // On the unplug, enumeration claims the second receiver and gives it the same arrival write as
    // the first.
    EXPECT_EQ(CommandsOf(*second), CommandsOf(*first));
}

// Keeps only the window calls from the host's record, in order.
std::vector<std::string> Shows(const std::vector<std::string>& calls) {
    std::vector<std::string> shows;
    for (const std::string& call : calls)
        if (call.starts_with("show") || call == "close") shows.push_back(call);
    return shows;
}

TEST_F(DeviceConnectionTest, UnplugDuringTheArrivalWriteEndsItAndTakesTheOtherReceiver) {
    // The first receiver is pulled after its third report, and the unplug's enumeration claims the
    // second during the first receiver's write.
    auto first = Plug("unplug-after=3");
    auto second = Plug();
    link->Connection.Enumerate();
    pump.RunFor(0);
    EXPECT_EQ(first->Written().size(), 3u);
    EXPECT_TRUE(second->IsClaimed());
    EXPECT_TRUE(second->Firmware().Log().empty());
    // The second receiver got one complete write, not the rest of the first one's.
    EXPECT_EQ(CommandsOf(*second).front(), "B2 00 09 09 00 05");
    EXPECT_EQ(CommandsOf(*second).back(), "B2 02 09 09 00 00");
    std::size_t stages = 0;
    for (const std::string& c : CommandsOf(*second)) stages += c.starts_with("B2");
    // The full arrival write has seven stage commands, starting with B2: six in the head and the
    // final one.
    EXPECT_EQ(stages, 7u);
    // The unplug was handled inside the first write, and took the second receiver, whose
    // arrival is the first connection; the cut-short arrival changes nothing after it.
    EXPECT_EQ(Shows(host.Calls), (std::vector<std::string>{"close", "show 1 reload"}));
    // The nested write unblocks first, and the outer write's unblock still comes after it.
    EXPECT_EQ(host.Calls.back(), "unblock");  // the outer write's controls come back last
}

TEST_F(DeviceConnectionTest, ReceiverTakenInsideAWaitIsTheFirstConnection) {
    auto first = Plug("latency=50");
    auto second = Plug();
    auto pull = pump.CreateTimer([&] { first->Unplug(); }, true);
    pull->Start(120);  // while the third command waits for its echo
    link->Connection.DevThreadSleepTime = 0;
    link->Connection.Enumerate();
    pump.RunFor(0);
    // With echoes 50 ms apart, the first two commands are answered at 50 and 100 ms, and the third
    // is still waiting at 120 ms, so the first receiver received exactly three.
    EXPECT_EQ(first->Written().size(), 3u);
    EXPECT_TRUE(second->IsClaimed());
    EXPECT_EQ(CommandsOf(*second).back(), "B2 02 09 09 00 00");
    // The same when the unplug comes while a command waits for its echo.
    EXPECT_EQ(Shows(host.Calls), (std::vector<std::string>{"close", "show 1 reload"}));
    EXPECT_EQ(host.Calls.back(), "unblock");  // the outer write's controls come back last
}

TEST_F(DeviceConnectionTest, ReceiverSwappedDuringASettleGetsNoneOfTheOldWrite) {
    // The settings command is the seventh; its settle runs from 7 ms to 107 ms. The pull at
    // 50 ms falls inside it; the unplug takes the second receiver and writes it in full.
    auto first = Hold("latency=1");
    auto second = Plug();
    auto pull = pump.CreateTimer([&] { first->Unplug(); }, true);
    pull->Start(50);
    // The write fails because its seventh command, the settings, was cut off by the pull.
    EXPECT_FALSE(link->Sync.SyncProfileToDevice(false));
    ASSERT_TRUE(second->IsClaimed());
    EXPECT_EQ(CommandsOf(*first).back(), "31 04 04 20 00 00");
    const auto commands = CommandsOf(*second);
    EXPECT_EQ(commands.front(), "B2 00 09 09 00 05");
    EXPECT_EQ(commands.back(), "B2 02 09 09 00 00");  // its own write's last command, nothing after
    std::size_t stages = 0, settings = 0;
    for (const std::string& c : commands) {
        stages += c.starts_with("B2");
        settings += c.starts_with("31");
    }
    EXPECT_EQ(stages, 7u);
    // Exactly one settings command means the second receiver got only its own arrival write, with
    // nothing carried over from the interrupted write.
    EXPECT_EQ(settings, 1u);
    EXPECT_TRUE(second->Firmware().Log().empty());
}

TEST_F(DeviceConnectionTest, WithoutWriteOnArrivalReceiversAreHeldAndReportedButNeverWritten) {
    // With writing on arrival turned off, receivers are still claimed at start, on an unplug's
    // enumeration and on an arrival event, but they are never written.
    link->Connection.WriteOnArrival = false;
    auto first = Plug();
    auto second = Plug();
    link->Connection.Enumerate();  // as at start: takes the first
    pump.RunFor(0);
    EXPECT_TRUE(first->IsClaimed());
    first->Unplug();  // the unplug's enumeration takes the second
    pump.RunFor(0);
    EXPECT_TRUE(second->IsClaimed());
    second->Unplug();
    pump.RunFor(0);
    EXPECT_FALSE(link->Connection.IsMouseConnected());
    auto third = Plug();  // its arrival event takes it
    pump.RunFor(0);
    EXPECT_TRUE(third->IsClaimed());
    for (const auto* receiver : {first.get(), second.get(), third.get()}) EXPECT_TRUE(receiver->Written().empty());
    EXPECT_EQ(link->Sync.SyncCount(), 0);
    // Each connection still reports online and a reload; only the first one shows the window.
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"online", "show 1 reload", "offline", "close", "online",
                                                    "show 0 reload", "offline", "close", "online", "show 0 reload"}));
}

TEST_F(DeviceConnectionTest, RecognitionNeedsIdentityAndCapabilities) {
    const HidDeviceInfo receiver = backend.Plug({})->Info();
    struct Case {
        const char* Name;
        void (*Change)(HidDeviceInfo&);
        bool Expected;
    };
    // Each case changes one field of a recognised receiver; the function is given vendor 0x1209
    // and product 0x0001.
    const Case cases[] = {
        {"the receiver", [](HidDeviceInfo&) {}, true},
        {"other vendor", [](HidDeviceInfo& d) { d.VendorId = 0x046D; }, false},
        {"other product", [](HidDeviceInfo& d) { d.ProductId = 2; }, false},
        {"generic desktop page", [](HidDeviceInfo& d) { d.Caps.UsagePage = 0x0001; }, false},
        {"other usage", [](HidDeviceInfo& d) { d.Caps.Usage = 2; }, false},
        {"input length 7", [](HidDeviceInfo& d) { d.Caps.InputReportByteLength = 7; }, false},
        {"output length 6", [](HidDeviceInfo& d) { d.Caps.OutputReportByteLength = 6; }, false},
        {"no input ID 5", [](HidDeviceInfo& d) { d.Caps.InputValueReportIds = {1, 4}; }, false},
        {"no output ID 5", [](HidDeviceInfo& d) { d.Caps.OutputValueReportIds.clear(); }, false},
        {"ID 5 among others", [](HidDeviceInfo& d) { d.Caps.OutputValueReportIds = {1, 5}; }, true},
        {"descriptor unreadable", [](HidDeviceInfo& d) { d.CapsValid = false; }, false},
    };
    for (const Case& c : cases) {
        HidDeviceInfo device = receiver;
        c.Change(device);
        EXPECT_EQ(IsMouseReceiver(device, 0x1209, 0x0001), c.Expected) << c.Name;
    }
    // The same unchanged receiver is rejected when the asked-for vendor differs.
    EXPECT_FALSE(IsMouseReceiver(receiver, 0x1234, 0x0001));
}

TEST_F(DeviceConnectionTest, SameIdentityWithMouseCollectionIsLeftAlone) {
    HidDeviceInfo mouse;
    mouse.Path = "other";
    mouse.VendorId = 0x1209;
    mouse.ProductId = 0x0001;
    mouse.Caps = ReceiverCapabilities();
    mouse.Caps.UsagePage = 0x0001;
    mouse.Caps.Usage = 0x0002;
    mouse.CapsValid = true;
    // The device has the receiver's vendor and product, but the capabilities of a pointer
    // collection on the generic desktop page.
    backend.AddForeignDevice(mouse);
    link->Connection.Enumerate();
    EXPECT_FALSE(link->Connection.IsMouseConnected());
    // No claim was made, so the host heard nothing at all.
    EXPECT_TRUE(host.Calls.empty());
}

TEST_F(DeviceConnectionTest, ChangedVidRecognisesNothing) {
    // The virtual receiver's vendor no longer matches the configuration, so nothing is recognised.
    config.Vid = 0x1234;
    auto receiver = Plug();
    link->Connection.Enumerate();
    pump.RunFor(0);
    EXPECT_FALSE(link->Connection.IsMouseConnected());
    EXPECT_TRUE(receiver->Written().empty());
}

TEST_F(DeviceConnectionTest, NothingHappensBeforeStartUpOrWhileTerminating) {
    auto receiver = Plug();
    // Neither a run that has not started nor one that is terminating claims or writes the
    // receiver.
    state.StartupSucceeded = false;
    link->Connection.Enumerate();
    pump.RunFor(0);
    state.StartupSucceeded = true;
    state.Terminating = true;
    link->Connection.Enumerate();
    pump.RunFor(0);
    EXPECT_FALSE(link->Connection.IsMouseConnected());
    EXPECT_TRUE(receiver->Written().empty());
}

TEST_F(DeviceConnectionTest, ConnectionClearsTheBatteryState) {
    auto receiver = Plug("battery=230:0");
    link->Connection.Enumerate();
    // Two seconds of fake time let the receiver's battery reports arrive.
    pump.RunFor(2000);
    EXPECT_TRUE(link->Battery.IsCharging());
    receiver->Unplug();
    pump.RunFor(0);
    EXPECT_FALSE(link->Battery.IsCharging());
    EXPECT_EQ(link->Battery.BatteryLevel(), 230);  // a disconnection keeps the reading
    Plug();
    pump.RunFor(0);
    // A new connection resets the level to its unread value of -1.
    EXPECT_EQ(link->Battery.BatteryLevel(), -1);
}

}  // namespace
}  // namespace quelvard::test
