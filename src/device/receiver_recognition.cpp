#include "device/receiver_recognition.h"

#include <algorithm>

namespace quelvard {

bool IsMouseReceiver(const HidDeviceInfo& device, int vid, int pid) {
    if (device.VendorId != vid || device.ProductId != pid) return false;
    if (!device.CapsValid) return false;
    const HidCapabilities& caps = device.Caps;
    if (caps.UsagePage != kReceiverUsagePage || caps.Usage != kReceiverUsage) return false;
    if (caps.InputReportByteLength != kReceiverInputReportLength ||
        caps.OutputReportByteLength != kReceiverOutputReportLength)
        return false;
    auto hasId = [](const std::vector<std::uint8_t>& ids) {
        return std::find(ids.begin(), ids.end(), kReceiverReportId) != ids.end();
    };
    return hasId(caps.InputValueReportIds) && hasId(caps.OutputValueReportIds);
}

}  // namespace quelvard
