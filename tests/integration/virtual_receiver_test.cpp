// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual receiver: its configuration text, its descriptor, and the firmware model's
// checks of malformed commands.
#include <gtest/gtest.h>

#include <sstream>

#include "macros/slot_encoding.h"
#include "profiles/button_catalogue.h"
#include "platform/virtual/receiver_descriptor.h"
#include "platform/fake/fake_event_pump.h"
#include "platform/virtual/receiver_firmware.h"
#include "platform/virtual/virtual_hid_backend.h"
#include "platform/virtual/virtual_receiver_config.h"
#include "support/temp_dir.h"

namespace quelvard::test {
namespace {

// Every key at once, with battery as a colon-separated list of byte values.
TEST(VirtualReceiverConfig, ParsesEveryKey) {
    const auto r = ParseVirtualReceiverConfig(
        "latency=0,silent-after=3,unplug-after=2,drop=4,battery=230:0:255,battery-interval=50,junk=1");
    ASSERT_TRUE(r.Config) << r.Error;
    EXPECT_EQ(r.Config->LatencyMs, 0);
    EXPECT_EQ(r.Config->SilentAfter, 3);
    EXPECT_EQ(r.Config->UnplugAfter, 2);
    EXPECT_EQ(r.Config->Drop, 4);
    EXPECT_EQ(r.Config->Battery, (std::vector<std::uint8_t>{230, 0, 255}));
    EXPECT_EQ(r.Config->BatteryIntervalMs, 50);
    EXPECT_TRUE(r.Config->Junk);
    // Empty text is valid and yields the defaults: 1 ms latency, a 1000 ms battery interval, and
    // SilentAfter at -1.
    const auto defaults = ParseVirtualReceiverConfig("");
    ASSERT_TRUE(defaults.Config);
    EXPECT_EQ(defaults.Config->LatencyMs, 1);
    EXPECT_EQ(defaults.Config->BatteryIntervalMs, 1000);
    EXPECT_EQ(defaults.Config->SilentAfter, -1);
}

TEST(VirtualReceiverConfig, RejectsWhatItCannotRead) {
    // Each is refused: a key without '=' or value, a negative value, a unit suffix, an unknown
    // key, a byte over 255, an empty list element, junk other than the accepted 1, zero for counts
    // and the interval, and a number too large to hold.
    for (const char* text : {"latency", "latency=", "latency=-1", "latency=1ms", "speed=3", "battery=256",
                             "battery=1::2", "junk=2", "unplug-after=0", "battery-interval=0", "drop=0",
                             "silent-after=99999999999999999999"}) {
        const auto r = ParseVirtualReceiverConfig(text);
        EXPECT_FALSE(r.Config) << text;
        // A refusal always carries an error text.
        EXPECT_FALSE(r.Error.empty()) << text;
    }
}

TEST(VirtualReceiverConfig, PlugAfterIsADelayInMilliseconds) {
    struct Case {
        const char* Text;
        int Expected;  // -1: refused
    };
    // 3600000 ms is the largest delay accepted; one more is refused, as are negative and empty
    // values.
    for (const Case& c : {Case{"plug-after=0", 0}, Case{"plug-after=250", 250}, Case{"plug-after=3600000", 3600000},
                          Case{"plug-after=3600001", -1}, Case{"plug-after=-5", -1}, Case{"plug-after=", -1}}) {
        const auto r = ParseVirtualReceiverConfig(c.Text);
        if (c.Expected < 0) {
            EXPECT_FALSE(r.Config) << c.Text;
            // The error names the key it refuses.
            EXPECT_NE(r.Error.find("plug-after"), std::string::npos) << c.Text << ": " << r.Error;
        } else {
            ASSERT_TRUE(r.Config) << c.Text << ": " << r.Error;
            EXPECT_EQ(r.Config->PlugAfterMs, c.Expected) << c.Text;
        }
    }
}

TEST(VirtualHidBackend, AReceiverPluggedLaterIsNeitherListedNorOpenedBeforeItsArrival) {
    FakeEventPump pump;
    VirtualHidBackend backend(pump);
    // Records the fake clock's time at each arrival, to show when the arrival fires and not only
    // that it does.
    struct Arrivals final : HidBackendListener {
        std::vector<std::int64_t> At;
        FakeEventPump* Pump = nullptr;
        void OnArrival(const HidDeviceInfo&) override { At.push_back(Pump->Now()); }
        void OnRemoval(const HidDeviceInfo&) override {}
    } arrivals;
    arrivals.Pump = &pump;
    backend.SetListener(&arrivals);
    VirtualReceiverConfig config;
    config.PlugAfterMs = 300;
    auto receiver = backend.Plug(config);
    // At 299 ms the receiver is not there yet: not enumerated, not openable, and no arrival
    // reported.
    pump.RunFor(299);
    EXPECT_TRUE(backend.Enumerate().empty());
    EXPECT_EQ(backend.Open(receiver->Info()), nullptr);
    EXPECT_TRUE(arrivals.At.empty());
    // One more millisecond reaches 300, and the arrival fires exactly once, at 300.
    pump.RunFor(1);
    EXPECT_EQ(arrivals.At, (std::vector<std::int64_t>{300}));
    EXPECT_EQ(backend.Enumerate().size(), 1u);
    EXPECT_NE(backend.Open(receiver->Info()), nullptr);
}

TEST(VirtualReceiver, DescriptorIsTheFixtureAndCheckKeyTheMouses) {
    // The built-in descriptor must match the fixture file byte for byte.
    const std::string fixture = ReadFile(std::string(QUELVARD_SOURCE_DIR) + "/tests/fixtures/hid/quelvard-receiver.bin");
    EXPECT_EQ(fixture, std::string(kReceiverReportDescriptor.begin(), kReceiverReportDescriptor.end()));
    // The firmware model and the slot encoding must use the same check key, or encoded slots would
    // fail the check byte rule.
    EXPECT_EQ(ReceiverFirmware::kCheckKey, kEventCheckKey);
    const HidCapabilities caps = ReceiverCapabilities();
    EXPECT_EQ(caps.UsagePage, 0xF1F2);
    EXPECT_EQ(caps.Usage, 0xF1F2);
    EXPECT_EQ(caps.InputReportByteLength, 6);
    EXPECT_EQ(caps.OutputReportByteLength, 7);
    EXPECT_EQ(caps.InputValueReportIds, (std::vector<std::uint8_t>{5}));
    EXPECT_EQ(caps.OutputValueReportIds, (std::vector<std::uint8_t>{5}));
}

TEST(ReceiverFirmware, RejectsMalformedCommandsAndLogsTheRuleEachBreaks) {
    using C = ReceiverFirmware::Command;
    using Rule = ReceiverFirmware::Rule;
    // A block's check byte is its event count XORed with the check key; this one is for a count of
    // 4.
    const std::uint8_t check4 = 4 ^ ReceiverFirmware::kCheckKey;
    struct Case {
        const char* Name;
        std::vector<C> Commands;  // all but the last are accepted
        Rule Expected;            // the rule the last one breaks
    };
    const Case cases[] = {
        {"wrong check byte", {{0x51, 0, 1, 4, 0x00, 0}}, Rule::CheckByteMismatch},
        {"slot 13", {{0x51, 0, 13, 4, check4, 0}}, Rule::SlotAbove12},
        {"count 41", {{0x51, 0, 1, 41, 41 ^ 0xA5, 0}}, Rule::EventCountNot1To40},
        {"count 0", {{0x51, 0, 1, 0, 0xA5, 0}}, Rule::EventCountNot1To40},
        {"skipped chunk", {{0x51, 0, 1, 4, check4, 0}, {0x51, 8, 1, 2, 3, 4}}, Rule::BlockOffsetOutOfOrder},
        {"chunk past the end",
         {{0x51, 0, 1, 4, check4, 0}, {0x51, 4, 0, 0, 0, 0}, {0x51, 8, 1, 2, 3, 4}, {0x51, 12, 0, 0, 0, 0}},
         Rule::ChunkPastBlockEnd},
        {"fill not zero", {{0x51, 0, 1, 1, 1 ^ 0xA5, 0}, {0x51, 4, 0, 0, 0, 0}, {0x51, 8, 9, 9, 0, 0}},
         Rule::FillNotZero},
        {"end too early", {{0x51, 0, 1, 4, check4, 0}, {0x52, 0x80, 0, 0, 0, 0}}, Rule::BlockEndTooEarly},
        {"end without block", {{0x52, 0x80, 0, 0, 0, 0}}, Rule::BlockEndWithoutBlock},
        {"end with another marker", {{0x52, 0x81, 0, 0, 0, 0}}, Rule::MalformedBlockEnd},
        {"single key with bad check", {{0x53, 1, 255, 0, 10, 0}}, Rule::MalformedSingleKey},
        {"single key for slot 13", {{0x53, 13, 0, 0, 0, 0}}, Rule::SlotAbove12},
        {"unknown code", {{0x99, 0, 0, 0, 0, 0}}, Rule::UnknownCommand},
        {"stage 6", {{0xB2, 6, 9, 9, 0, 5}}, Rule::StageAbove5},
        {"unknown DPI code", {{0xB2, 0, 9, 9, 0, 6}}, Rule::UnknownDpiCode},
        {"unknown light code", {{0x31, 4, 3, 0, 0, 0}}, Rule::UnknownLightByte},
        {"unknown speed code", {{0x31, 4, 4, 0x30, 0, 0}}, Rule::UnknownSpeedCode},
        {"settings tail not zero", {{0x31, 4, 4, 0x20, 0, 1}}, Rule::SettingsTailNotZero},
    };
    for (const Case& c : cases) {
        // A fresh firmware per case, so an open block from one case cannot change how the next
        // case's commands are judged.
        ReceiverFirmware firmware;
        for (std::size_t i = 0; i + 1 < c.Commands.size(); ++i)
            EXPECT_TRUE(firmware.HandleCommand(c.Commands[i])) << c.Name << " " << i;
        EXPECT_FALSE(firmware.HandleCommand(c.Commands.back())) << c.Name;
        // Accepted commands leave no entry: the log holds exactly one rejection, the last command
        // with the rule it broke.
        EXPECT_EQ(firmware.Log(), (std::vector<ReceiverFirmware::Rejection>{{c.Commands.back(), c.Expected}}))
            << c.Name;
    }
}

TEST(ReceiverFirmware, LogLineNamesTheCommandAndTheRule) {
    ReceiverFirmware firmware;
    EXPECT_FALSE(firmware.HandleCommand({0x51, 0, 1, 4, 0x00, 0}));
    std::ostringstream line;
    line << firmware.Log().at(0);
    // A rejection prints as "rejected", the six command bytes in hex, a colon, and the rule's
    // text.
    EXPECT_EQ(line.str(), "rejected 51 00 01 04 00 00: check byte does not match the count");
}

}  // namespace
}  // namespace quelvard::test
