// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A HID device node as a diagnosis sees it, without claiming it: its identity, its
// interfaces as recognition sees them, and whether this process may open it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/hid_device.h"

namespace quelvard {

enum class HidNodeAccess {
    ReadWrite,     // it can be opened for reading and writing
    NoPermission,  // opening it was refused (the node's owner or mode)
    Failed,        // opening it failed otherwise (AccessError says why)
};

struct HidNodeDescription {
    std::string Node;            // "/dev/hidraw3"
    bool IdentityKnown = false;  // the vendor and product IDs could be read
    std::uint16_t VendorId = 0;
    std::uint16_t ProductId = 0;
    // One entry per top-level collection, as HidBackend::Enumerate gives them; a single
    // entry with CapsValid false when the report descriptor cannot be read or parsed.
    std::vector<HidDeviceInfo> Interfaces;
    HidNodeAccess Access = HidNodeAccess::Failed;
    std::string AccessError;  // the system's reason when Access is Failed
};

}  // namespace quelvard
