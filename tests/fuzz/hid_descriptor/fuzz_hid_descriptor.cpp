// SPDX-License-Identifier: GPL-3.0-or-later
// Report descriptors come from whatever device is plugged in: any bytes must parse to a
// result or a rejection, and a result must be self-consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/hid_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quelvard::HidDescriptorInfo info =
        quelvard::ParseReportDescriptor(std::span<const std::uint8_t>(data, size));
    if (!info.Valid && !info.Collections.empty()) std::abort();
    for (const auto& c : info.Collections) {
        const auto& caps = c.Caps;
        const int limit = static_cast<int>(quelvard::kHidMaxReportBytes) + 1;
        if (caps.InputReportByteLength > limit || caps.OutputReportByteLength > limit ||
            caps.FeatureReportByteLength > limit)
            std::abort();
        // A value capability lies in a report, which then has a length.
        if (!caps.InputValueReportIds.empty() && caps.InputReportByteLength < 2) std::abort();
        if (!caps.OutputValueReportIds.empty() && caps.OutputReportByteLength < 2) std::abort();
    }
    return 0;
}
