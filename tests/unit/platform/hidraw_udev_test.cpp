// SPDX-License-Identifier: GPL-3.0-or-later
// The hidraw backend's libudev side on a mocked sysfs and udev (umockdev): enumeration
// with identities from the parent HID device and descriptors from sysfs, node order,
// one device per top-level collection, and arrival and removal from the udev monitor.
// Runs under umockdev-wrapper (the test's launcher), which redirects /sys, /dev and the
// udev netlink socket into a test bed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <umockdev.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/linux/hidraw_backend.h"
#include "support/hex.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "platform/linux/poll_event_pump.h"

namespace quelvard {
namespace {

using ::testing::ElementsAre;

// The tests run HidrawBackend's udev side against umockdev records built in the test. HidrawRecord
// writes a parent HID device carrying HID_ID and report_descriptor, with a hidraw child node under
// it. Add loads such records into a fresh test bed for each test, and SysPath names the hidraw
// node for a synthetic uevent. Enumerate, ListNodes and the monitor are checked against those
// records. The last test runs the program at QUELVARDCTL in the same bed and compares its devices
// output in text and JSON.
std::string FixtureHex(const std::string& name) {
    std::ifstream in(std::string(QUELVARD_FIXTURES) + "/hid/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The descriptor is written as hex with no separator, the form umockdev's H: lines take for
    // binary attributes.
    return test::Hex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "");
}

// A USB HID interface with its hidraw node, in umockdev's record format.
std::string HidrawRecord(int number, const std::string& hidId, const std::string& fixture) {
    // The USB interface and the HID device name both carry number, so each record has its own
    // paths.
    const std::string hid = "/devices/pci0000:00/usb1/1-1/1-1:1." + std::to_string(number) +
                            "/0003:1209:0001.000" + std::to_string(number);
    const std::string node = "hidraw" + std::to_string(number);
    // Two records separated by a blank line. The first is the HID device with SUBSYSTEM hid,
    // HID_ID and the descriptor. The second is its hidraw child with node name, DEVNAME, SUBSYSTEM
    // hidraw and dev number 243:number.
    return "P: " + hid + "\nE: SUBSYSTEM=hid\nE: HID_ID=" + hidId + "\nH: report_descriptor=" +
           FixtureHex(fixture) + "\n\nP: " + hid + "/hidraw/" + node + "\nN: " + node +
           "\nE: DEVNAME=/dev/" + node + "\nE: SUBSYSTEM=hidraw\nA: dev=243:" + std::to_string(number) +
           "\n\n";
}

std::string SysPath(int number) {
    // Must equal the hidraw path HidrawRecord builds, under /sys, for umockdev_testbed_uevent to
    // find the device.
    return "/sys/devices/pci0000:00/usb1/1-1/1-1:1." + std::to_string(number) + "/0003:1209:0001.000" +
           std::to_string(number) + "/hidraw/hidraw" + std::to_string(number);
}

// Arrivals, removals and unplugs share one log so their relative order can be checked; input
// reports are ignored.
struct BackendEvents : HidBackendListener, HidDeviceListener {
    std::vector<std::string> log;
    void OnArrival(const HidDeviceInfo& info) override { log.push_back("arrival " + info.Path); }
    void OnRemoval(const HidDeviceInfo& info) override { log.push_back("removal " + info.Path); }
    void OnInputReport(HidDevice&, std::uint8_t, std::span<const std::uint8_t>) override {}
    void OnUnplug(HidDevice& device) override { log.push_back("unplug " + device.Info().Path); }
};

class HidrawUdevTest : public ::testing::Test {
protected:
    // A new bed for each test, so records from one test never reach another.
    void SetUp() override { bed_ = umockdev_testbed_new(); }
    void TearDown() override { g_object_unref(bed_); }
    void Add(const std::string& record) {
        GError* error = nullptr;
        // When set, the GError's message explains why a record was rejected.
        ASSERT_TRUE(umockdev_testbed_add_from_string(bed_, record.c_str(), &error))
            << (error != nullptr ? error->message : "");
    }
    UMockdevTestbed* bed_ = nullptr;
    PollEventPump pump_;
};

TEST_F(HidrawUdevTest, EnumerationGivesIdentityCapabilitiesAndOneDevicePerCollectionInNodeOrder) {
    Add(HidrawRecord(9, "0003:00001209:00000001", "quelvard-receiver.bin"));
    Add(HidrawRecord(3, "0003:00001209:00000001", "quelvard-receiver-mouse-interface.bin"));
    Add(HidrawRecord(2, "0003:0000AAAA:0000BBBB", "wireless-combo-receiver.bin"));
    Add(HidrawRecord(4, "garbage", "boot-mouse.bin"));  // no identity: not a device we can judge
    HidrawBackend backend(pump_);
    const auto infos = backend.Enumerate();
    std::vector<std::string> paths;
    for (const auto& info : infos) paths.push_back(info.Path);
    // Paths come in node-number order, 2, 3, 9, not in the order added. hidraw2's four collections
    // appear as #0 to #3. hidraw4 is absent because its HID_ID does not parse.
    EXPECT_THAT(paths, ElementsAre("/dev/hidraw2#0", "/dev/hidraw2#1", "/dev/hidraw2#2", "/dev/hidraw2#3",
                                   "/dev/hidraw3", "/dev/hidraw9"));
    ASSERT_EQ(infos.size(), 6u);
    // Every collection of a node takes its identity from the parent's HID_ID, here AAAA and BBBB.
    EXPECT_EQ(infos[0].VendorId, 0xAAAA);
    EXPECT_EQ(infos[0].ProductId, 0xBBBB);
    EXPECT_EQ(infos[3].Caps.UsagePage, 0xFF00);
    const HidDeviceInfo& receiver = infos[5];
    EXPECT_EQ(receiver.VendorId, 0x1209);
    EXPECT_EQ(receiver.ProductId, 0x0001);
    ASSERT_TRUE(receiver.CapsValid);
    EXPECT_EQ(receiver.Caps.UsagePage, 0xF1F2);
    EXPECT_EQ(receiver.Caps.InputReportByteLength, 6);
    EXPECT_EQ(receiver.Caps.OutputReportByteLength, 7);
    // hidraw3 shares the receiver's ids but reports the generic page from its mouse-interface
    // descriptor.
    EXPECT_EQ(infos[4].Caps.UsagePage, 0x0001);
}

TEST_F(HidrawUdevTest, TheMonitorAnnouncesArrivalAndUnplugsAHeldDeviceBeforeItsRemoval) {
    HidrawBackend backend(pump_);
    BackendEvents events;
    // The listener is set before the record is added, so the add uevent reaches it.
    backend.SetListener(&events);
    Add(HidrawRecord(5, "0003:00001209:00000001", "quelvard-receiver.bin"));  // sends "add"
    // RunUntil returns false if the deadline passes first, which fails the test.
    ASSERT_TRUE(pump_.RunUntil([&] { return !events.log.empty(); }, pump_.Now() + 5000));
    EXPECT_THAT(events.log, ElementsAre("arrival /dev/hidraw5"));

    auto infos = backend.Enumerate();
    ASSERT_EQ(infos.size(), 1u);
    auto device = backend.Open(infos[0]);
    ASSERT_NE(device, nullptr);
    // The open device reports its unplug into the same log, so the order can be compared with the
    // removal.
    device->SetListener(&events);

    // A remove uevent for the node's sys path.
    umockdev_testbed_uevent(bed_, SysPath(5).c_str(), "remove");
    ASSERT_TRUE(pump_.RunUntil([&] { return events.log.size() == 3; }, pump_.Now() + 5000));
    // The held device is unplugged before the backend announces the removal. Both use the bare
    // path because the node has one collection.
    EXPECT_THAT(events.log, ElementsAre("arrival /dev/hidraw5", "unplug /dev/hidraw5", "removal /dev/hidraw5"));
    EXPECT_FALSE(device->IsPluggedIn());
}

TEST_F(HidrawUdevTest, ListNodesGivesEveryNodeWithIdentityInterfacesAndAccessInNodeOrder) {
    Add(HidrawRecord(9, "0003:00001209:00000001", "quelvard-receiver.bin"));
    Add(HidrawRecord(3, "0003:00001209:00000001", "wireless-combo-receiver.bin"));
    Add(HidrawRecord(4, "garbage", "boot-mouse.bin"));  // listed, though Enumerate skips it
    HidrawBackend backend(pump_);
    const auto nodes = backend.ListNodes();
    // ListNodes returns an optional, which must hold a value in this bed.
    ASSERT_TRUE(nodes.has_value());
    std::vector<std::string> names;
    for (const auto& node : *nodes) names.push_back(node.Node);
    // One entry per node in node order, including hidraw4, whose identity could not be read.
    EXPECT_THAT(names, ElementsAre("/dev/hidraw3", "/dev/hidraw4", "/dev/hidraw9"));
    ASSERT_EQ(nodes->size(), 3u);
    const HidNodeDescription& combo = (*nodes)[0];
    EXPECT_TRUE(combo.IdentityKnown);
    // Interfaces has one entry per top-level collection: four for the combo descriptor.
    EXPECT_EQ(combo.Interfaces.size(), 4u);
    EXPECT_EQ(combo.Interfaces[3].Caps.UsagePage, 0xFF00);
    const HidNodeDescription& unknown = (*nodes)[1];
    // A node with an unreadable HID_ID is still described, and its descriptor is parsed.
    EXPECT_FALSE(unknown.IdentityKnown);
    ASSERT_EQ(unknown.Interfaces.size(), 1u);
    EXPECT_TRUE(unknown.Interfaces[0].CapsValid);
    EXPECT_EQ(unknown.Interfaces[0].Caps.Usage, 2);
    const HidNodeDescription& receiver = (*nodes)[2];
    EXPECT_EQ(receiver.VendorId, 0x1209);
    EXPECT_EQ(receiver.ProductId, 0x0001);
    ASSERT_EQ(receiver.Interfaces.size(), 1u);
    EXPECT_EQ(receiver.Interfaces[0].Caps.UsagePage, 0xF1F2);
    // Every node in the bed opens for reading and writing; on failure the message shows
    // AccessError.
    for (const auto& node : *nodes) EXPECT_EQ(node.Access, HidNodeAccess::ReadWrite) << node.Node << node.AccessError;
    // Listing claims nothing.
    auto infos = backend.Enumerate();
    ASSERT_FALSE(infos.empty());
    // Open still succeeds after ListNodes, so listing left no claim on the node.
    EXPECT_NE(backend.Open(infos.back()), nullptr);
}

TEST_F(HidrawUdevTest, TheDevicesCommandExplainsEachNode) {
    Add(HidrawRecord(9, "0003:00001209:00000001", "quelvard-receiver.bin"));
    Add(HidrawRecord(3, "0003:00001209:00000001", "quelvard-receiver-mouse-interface.bin"));
    Add(HidrawRecord(2, "0003:0000AAAA:0000BBBB", "boot-keyboard.bin"));
    // The program's directory, passed with --dir.
    test::TempDir dir;
    // The program runs in this test bed: it inherits the wrapper's preload and the bed's folder.
    const test::ProcessResult r = test::RunProcess(QUELVARDCTL, {"--dir", dir.path().string(), "devices"});
    // A non-zero exit prints the program's stderr.
    ASSERT_EQ(r.code, 0) << r.err;
    // Nodes come in node order, each followed by its collections numbered from 1 and a verdict. As
    // these lines show, mismatched vendor or product gives identity, and matching ids on a page
    // other than 0xF1F2 give capabilities.
    EXPECT_THAT(r.Lines(),
                ElementsAre("/dev/hidraw2: vendor AAAA product BBBB",
                            "  collection 1: usage page 0x0001, usage 0x0006, report lengths in 9 out 2 feature 0, "
                            "value report IDs in none out none",
                            "    not the receiver: identity (vendor AAAA product BBBB, not 1209 0001)",
                            "/dev/hidraw3: vendor 1209 product 0001",
                            "  collection 1: usage page 0x0001, usage 0x0002, report lengths in 6 out 7 feature 0, "
                            "value report IDs in 5 out 5",
                            "    not the receiver: capabilities (usage page 0x0001, not 0xF1F2)",
                            "/dev/hidraw9: vendor 1209 product 0001",
                            "  collection 1: usage page 0xF1F2, usage 0xF1F2, report lengths in 6 out 7 feature 0, "
                            "value report IDs in 5 out 5",
                            "    the receiver"));
    const test::ProcessResult json =
        test::RunProcess(QUELVARDCTL, {"--dir", dir.path().string(), "devices", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // JSON gives vendor_id in decimal: 4617 is 0x1209.
    for (const char* expected : {"\"node\": \"/dev/hidraw9\"", "\"vendor_id\": 4617", "\"access\": \"read-write\"",
                                 "\"verdict\": \"identity\"", "\"verdict\": \"capabilities\"",
                                 "\"detail\": \"usage page 0x0001, not 0xF1F2\"", "\"verdict\": \"receiver\""})
        EXPECT_NE(json.out.find(expected), std::string::npos) << expected << "\n" << json.out;
    // The first and last match of the receiver flag are at the same place, so no second node is
    // marked receiver.
    EXPECT_EQ(json.out.find("\"receiver\": true"), json.out.rfind("\"receiver\": true"));  // one receiver
}

}  // namespace
}  // namespace quelvard
