// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recognising the mouse's receiver among the HID interfaces: its identity and the
// capabilities of its vendor-defined interface.

#include <cstdint>
#include <string>

#include "platform/hid_device.h"
#include "profiles/receiver_protocol.h"

namespace quelvard {

inline constexpr std::uint16_t kReceiverUsagePage = 0xF1F2;
inline constexpr std::uint16_t kReceiverUsage = 0xF1F2;
inline constexpr int kReceiverInputReportLength = 6;   // report ID + 5 data bytes
inline constexpr int kReceiverOutputReportLength = 7;  // report ID + 6 command bytes

// Why an interface is not the receiver: the first test it fails.
enum class ReceiverMismatch {
    None,          // it is the receiver
    Identity,      // vendor or product ID
    Capabilities,  // usage page, usage, report lengths, report ID 5, or no readable descriptor
};

struct ReceiverCheck {
    ReceiverMismatch Mismatch = ReceiverMismatch::None;
    // What differs, for a person: "vendor 046D product C52B, not 1209 0001",
    // "usage page 0x0001, not 0xF1F2", "no report ID 5 among the output values".
    std::string Detail;
};

// The recognition test with its reason: the configured vendor and product IDs, the
// receiver's usage page and usage, report lengths 6 (input) and 7 (output), and report
// ID 5 among both its input and its output value capabilities.
ReceiverCheck CheckMouseReceiver(const HidDeviceInfo& device, int vid, int pid);
// True when CheckMouseReceiver finds no mismatch.
bool IsMouseReceiver(const HidDeviceInfo& device, int vid, int pid);

}  // namespace quelvard
