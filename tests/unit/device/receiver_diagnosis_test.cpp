// SPDX-License-Identifier: GPL-3.0-or-later
// Why a HID node is or is not the receiver: the verdict of each interface of a node
// described by its identity, its report descriptor (the fixtures) and its access.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "device/receiver_diagnosis.h"
#include "platform/hid_descriptor.h"

namespace quelvard {
namespace {

// Reads a whole fixture from the hid folder under QUELVARD_FIXTURES as bytes; a file that cannot
// be opened fails the expectation and yields an empty vector.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(QUELVARD_FIXTURES) / "hid" / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A node as the hidraw backend lists it: one interface per top-level collection, or one
// without capabilities when the descriptor does not parse.
HidNodeDescription Node(const std::string& fixture, bool identityKnown, std::uint16_t vid, std::uint16_t pid,
                        HidNodeAccess access = HidNodeAccess::ReadWrite, std::string accessError = {}) {
    // Every node gets the same path, so the diagnosis checks below can match the returned node by
    // its path.
    HidNodeDescription node;
    node.Node = "/dev/hidraw7";
    node.IdentityKnown = identityKnown;
    node.VendorId = vid;
    node.ProductId = pid;
    node.Access = access;
    node.AccessError = std::move(accessError);
    HidDeviceInfo base;
    base.Path = node.Node;
    base.VendorId = vid;
    base.ProductId = pid;
    // An empty fixture name gives a one-byte descriptor, which the "descriptor unreadable" case
    // expects to be reported as having no readable report descriptor.
    base.ReportDescriptor = fixture.empty() ? std::vector<std::uint8_t>{0xA1} : Fixture(fixture);
    const HidDescriptorInfo parsed = ParseReportDescriptor(base.ReportDescriptor);
    // A descriptor that fails to parse or has no top-level collection still gives one interface,
    // with CapsValid left unset.
    if (!parsed.Valid || parsed.Collections.empty()) node.Interfaces.push_back(base);
    // Each top-level collection becomes its own interface: a copy of base carrying that
    // collection's capabilities.
    for (const HidTopLevelCollection& c : parsed.Collections) {
        HidDeviceInfo info = base;
        info.Caps = c.Caps;
        info.CapsValid = true;
        node.Interfaces.push_back(info);
    }
    return node;
}

TEST(DiagnoseHidNodes, EachInterfaceGetsTheFirstReasonItIsNotTheReceiver) {
    using V = ReceiverVerdict;
    struct Case {
        const char* Name;
        HidNodeDescription Node;
        std::vector<InterfaceDiagnosis> Expected;
    };
    // The rows fix the order of the checks: a foreign identity is reported even without
    // permission, access problems come up only for the right identity and capabilities, and a node
    // with several collections gets one verdict per interface, each naming its own usage page.
    const std::vector<Case> cases = {
        {"the receiver", Node("quelvard-receiver.bin", true, 0x1209, 0x0001), {{V::Receiver, ""}}},
        {"the receiver without permission",
         Node("quelvard-receiver.bin", true, 0x1209, 0x0001, HidNodeAccess::NoPermission),
         {{V::NoPermission, ""}}},
        {"the receiver that cannot be opened",
         Node("quelvard-receiver.bin", true, 0x1209, 0x0001, HidNodeAccess::Failed, "No such device"),
         {{V::CannotOpen, "No such device"}}},
        {"its mouse interface",
         Node("quelvard-receiver-mouse-interface.bin", true, 0x1209, 0x0001),
         {{V::OtherCapabilities, "usage page 0x0001, not 0xF1F2"}}},
        {"another vendor's receiver interface, without permission",
         Node("quelvard-receiver.bin", true, 0x046D, 0xC52B, HidNodeAccess::NoPermission),
         {{V::OtherIdentity, "vendor 046D product C52B, not 1209 0001"}}},
        {"identity unreadable", Node("quelvard-receiver.bin", false, 0, 0),
         {{V::OtherIdentity, "vendor and product ID unknown"}}},
        {"descriptor unreadable", Node("", true, 0x1209, 0x0001),
         {{V::OtherCapabilities, "no readable report descriptor"}}},
        {"a keyboard with the receiver's identity", Node("boot-keyboard.bin", true, 0x1209, 0x0001),
         {{V::OtherCapabilities, "usage page 0x0001, not 0xF1F2"}}},
        {"a combo receiver: four interfaces", Node("wireless-combo-receiver.bin", true, 0x1209, 0x0001),
         {{V::OtherCapabilities, "usage page 0x0001, not 0xF1F2"},
          {V::OtherCapabilities, "usage page 0x0001, not 0xF1F2"},
          {V::OtherCapabilities, "usage page 0x000C, not 0xF1F2"},
          {V::OtherCapabilities, "usage page 0xFF00, not 0xF1F2"}}},
    };
    std::vector<HidNodeDescription> nodes;
    for (const Case& c : cases) nodes.push_back(c.Node);
    // All nodes are diagnosed in one call; the results must come back in input order, one per
    // node, with one entry per interface.
    const std::vector<NodeDiagnosis> result = DiagnoseHidNodes(nodes, 0x1209, 0x0001);
    ASSERT_EQ(result.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_EQ(result[i].Node.Node, "/dev/hidraw7");
        ASSERT_EQ(result[i].Interfaces.size(), cases[i].Expected.size());
        for (std::size_t k = 0; k < cases[i].Expected.size(); ++k) {
            EXPECT_EQ(result[i].Interfaces[k].Verdict, cases[i].Expected[k].Verdict) << k;
            EXPECT_EQ(result[i].Interfaces[k].Detail, cases[i].Expected[k].Detail) << k;
        }
    }
}

TEST(CheckMouseReceiver, NamesTheFirstCapabilityThatDiffers) {
    // The receiver fixture's only interface is the baseline; each case changes a single field of a
    // copy.
    const HidDeviceInfo receiver = Node("quelvard-receiver.bin", true, 0x1209, 0x0001).Interfaces.at(0);
    struct Case {
        const char* Name;
        void (*Change)(HidDeviceInfo&);
        ReceiverMismatch Mismatch;
        const char* Detail;
    };
    // The details name the expected values: usage 0xF1F2, input length 6, output length 7, and
    // report ID 5 among both the input and the output values; a changed product is reported as an
    // identity mismatch, the other changes as capabilities.
    const Case cases[] = {
        {"none", [](HidDeviceInfo&) {}, ReceiverMismatch::None, ""},
        {"product", [](HidDeviceInfo& d) { d.ProductId = 2; }, ReceiverMismatch::Identity,
         "vendor 1209 product 0002, not 1209 0001"},
        {"usage", [](HidDeviceInfo& d) { d.Caps.Usage = 1; }, ReceiverMismatch::Capabilities,
         "usage 0x0001, not 0xF1F2"},
        {"input length", [](HidDeviceInfo& d) { d.Caps.InputReportByteLength = 7; }, ReceiverMismatch::Capabilities,
         "input report length 7, not 6"},
        {"output length", [](HidDeviceInfo& d) { d.Caps.OutputReportByteLength = 65; }, ReceiverMismatch::Capabilities,
         "output report length 65, not 7"},
        {"input ID", [](HidDeviceInfo& d) { d.Caps.InputValueReportIds = {4}; }, ReceiverMismatch::Capabilities,
         "no report ID 5 among the input values"},
        {"output ID", [](HidDeviceInfo& d) { d.Caps.OutputValueReportIds = {}; }, ReceiverMismatch::Capabilities,
         "no report ID 5 among the output values"},
    };
    for (const Case& c : cases) {
        HidDeviceInfo device = receiver;
        c.Change(device);
        const ReceiverCheck check = CheckMouseReceiver(device, 0x1209, 0x0001);
        EXPECT_EQ(check.Mismatch, c.Mismatch) << c.Name;
        EXPECT_EQ(check.Detail, c.Detail) << c.Name;
        // IsMouseReceiver must be true exactly when CheckMouseReceiver finds no mismatch.
        EXPECT_EQ(IsMouseReceiver(device, 0x1209, 0x0001), c.Mismatch == ReceiverMismatch::None) << c.Name;
    }
}

}  // namespace
}  // namespace quelvard
