// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/receiver_recognition.h"

#include <algorithm>

#include "core/integer_text.h"

namespace quelvard {

namespace {

// Four hexadecimal digits, as identifiers and usages are written.
std::string Hex4(int value) { return FormatInteger(value, true); }

// Wraps a detail text as a capabilities mismatch, the verdict for every test after the identity
// check.
ReceiverCheck Capabilities(std::string detail) { return {ReceiverMismatch::Capabilities, std::move(detail)}; }

// A linear search for report ID 5; an empty ID list never contains it.
bool HasReportId(const std::vector<std::uint8_t>& ids) {
    return std::find(ids.begin(), ids.end(), kReceiverReportId) != ids.end();
}

}  // namespace

// The tests run in a fixed order and the first failure is returned. For example, a foreign device
// with an unreadable descriptor reports Identity, not Capabilities.
ReceiverCheck CheckMouseReceiver(const HidDeviceInfo& device, int vid, int pid) {
    // Both IDs are compared before the descriptor is looked at, so the Detail names both the found
    // and the expected pair, e.g. "vendor 046D product C52B, not 1209 0001".
    if (device.VendorId != vid || device.ProductId != pid) {
        return {ReceiverMismatch::Identity, "vendor " + Hex4(device.VendorId) + " product " + Hex4(device.ProductId) +
                                                ", not " + Hex4(vid) + " " + Hex4(pid)};
    }
    // Without valid capabilities, the Caps fields below hold nothing to compare.
    if (!device.CapsValid) return Capabilities("no readable report descriptor");
    const HidCapabilities& caps = device.Caps;
    if (caps.UsagePage != kReceiverUsagePage)
        return Capabilities("usage page 0x" + Hex4(caps.UsagePage) + ", not 0x" + Hex4(kReceiverUsagePage));
    if (caps.Usage != kReceiverUsage)
        return Capabilities("usage 0x" + Hex4(caps.Usage) + ", not 0x" + Hex4(kReceiverUsage));
    // Each length must equal the constant exactly, so a longer report also fails.
    if (caps.InputReportByteLength != kReceiverInputReportLength)
        return Capabilities("input report length " + std::to_string(caps.InputReportByteLength) + ", not " +
                            std::to_string(kReceiverInputReportLength));
    if (caps.OutputReportByteLength != kReceiverOutputReportLength)
        return Capabilities("output report length " + std::to_string(caps.OutputReportByteLength) + ", not " +
                            std::to_string(kReceiverOutputReportLength));
    // One text serves both report ID messages.
    const std::string id = std::to_string(kReceiverReportId);
    if (!HasReportId(caps.InputValueReportIds)) return Capabilities("no report ID " + id + " among the input values");
    if (!HasReportId(caps.OutputValueReportIds)) return Capabilities("no report ID " + id + " among the output values");
    // An empty check: Mismatch None with an empty Detail.
    return {};
}

// Discards the Detail, so callers that must explain a rejection call CheckMouseReceiver instead.
bool IsMouseReceiver(const HidDeviceInfo& device, int vid, int pid) {
    return CheckMouseReceiver(device, vid, pid).Mismatch == ReceiverMismatch::None;
}

}  // namespace quelvard
