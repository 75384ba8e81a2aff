// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report descriptor of the receiver's vendor interface (the same bytes as the fixture
// tests/fixtures/hid/quelvard-receiver.bin) and the capabilities it gives.

#include <array>
#include <cstdint>

#include "platform/hid_device.h"

namespace quelvard {

inline constexpr std::array<std::uint8_t, 30> kReceiverReportDescriptor = {
    0x06, 0xF2, 0xF1,  // Usage Page (vendor 0xF1F2)
    0x0A, 0xF2, 0xF1,  // Usage (0xF1F2)
    0xA1, 0x01,        // Collection (Application)
    0x85, 0x05,        //   Report ID 5
    0x15, 0x00,        //   Logical Minimum 0
    0x26, 0xFF, 0x00,  //   Logical Maximum 255
    0x75, 0x08,        //   Report Size 8
    0x95, 0x05,        //   Report Count 5
    0x09, 0x01,        //   Usage 1
    0x81, 0x02,        //   Input (Data, Variable, Absolute): 5 bytes
    0x95, 0x06,        //   Report Count 6
    0x09, 0x02,        //   Usage 2
    0x91, 0x02,        //   Output (Data, Variable, Absolute): 6 bytes
    0xC0,              // End Collection
};

// The capabilities parsed from the descriptor above: usage page and usage 0xF1F2, input
// reports of 6 bytes and output reports of 7 (report ID included), report ID 5 in both
// directions.
HidCapabilities ReceiverCapabilities();

}  // namespace quelvard
