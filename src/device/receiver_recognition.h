#pragma once
// Recognising the mouse's receiver among the HID interfaces: its identity and the
// capabilities of its vendor-defined interface.

#include <cstdint>

#include "platform/hid_device.h"
#include "profiles/receiver_protocol.h"

namespace quelvard {

inline constexpr std::uint16_t kReceiverUsagePage = 0xF1F2;
inline constexpr std::uint16_t kReceiverUsage = 0xF1F2;
inline constexpr int kReceiverInputReportLength = 6;   // report ID + 5 data bytes
inline constexpr int kReceiverOutputReportLength = 7;  // report ID + 6 command bytes

// True when the device has the configured vendor and product IDs, the receiver's usage
// page and usage, report lengths 6 (input) and 7 (output), and report ID 5 among both its
// input and its output value capabilities.
bool IsMouseReceiver(const HidDeviceInfo& device, int vid, int pid);

}  // namespace quelvard
