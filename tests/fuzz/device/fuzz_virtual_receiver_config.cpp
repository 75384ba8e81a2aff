// SPDX-License-Identifier: GPL-3.0-or-later
// QUELVARD_VIRTUAL comes from the environment: any text is parsed or refused, never more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/virtual/virtual_receiver_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result =
        quelvard::ParseVirtualReceiverConfig(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.Config.has_value() == !result.Error.empty()) std::abort();
    if (result.Config && (result.Config->LatencyMs < 0 || result.Config->BatteryIntervalMs < 1)) std::abort();
    // A log file is named, never opened, and its name ends at the next comma.
    if (result.Config && (result.Config->Log || result.Config->LogPath.find(',') != std::string::npos)) std::abort();
    return 0;
}
