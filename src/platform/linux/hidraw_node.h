// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the backend knows of a hidraw node before opening it: its identity and report
// descriptor, turned into one HidDeviceInfo per top-level collection. The Windows HID
// stack shows each top-level collection as a device of its own, and recognition works on
// that view; a node with several collections therefore yields several infos, whose paths
// are the node followed by "#index" (a node with one collection keeps its plain path).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hid_device.h"
#include "platform/linux/hidraw_device.h"

namespace quelvard {

struct HidIdentity {
    std::uint16_t VendorId = 0;
    std::uint16_t ProductId = 0;
};

// The HID_ID property of a HID device, "bus:vendor:product" in hexadecimal
// ("0003:00001209:00000001"); nullopt when malformed.
std::optional<HidIdentity> ParseHidId(std::string_view text);

std::vector<HidDeviceInfo> DescribeHidrawNode(const std::string& devnode, HidIdentity identity,
                                              std::vector<std::uint8_t> descriptor);

struct HidrawPath {
    std::string Node;
    std::size_t Collection = 0;
};
// Splits an info's path into the node and the top-level collection it stands for.
HidrawPath SplitHidrawPath(const std::string& path);

// The report format of the collection that info stands for.
HidrawReportFormat ReportFormatOf(const HidDeviceInfo& info);

}  // namespace quelvard
