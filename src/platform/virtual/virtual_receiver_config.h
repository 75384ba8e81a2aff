// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the virtual receiver behaves, from the variable QUELVARD_VIRTUAL: a comma-separated
// list of key=value (latency, silent-after, unplug-after, drop, battery, battery-interval,
// junk, plug-after, log).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/append_file.h"

namespace quelvard {

struct VirtualReceiverConfig {
    int LatencyMs = 1;          // delay before each answer
    long SilentAfter = -1;      // acknowledge this many commands, then none (-1: all)
    long UnplugAfter = -1;      // unplug right after this many acknowledgements (-1: never)
    long Drop = -1;             // the Nth command (from 1) is taken but not acknowledged
    std::vector<std::uint8_t> Battery;  // readings sent once, in order
    int BatteryIntervalMs = 1000;
    bool Junk = false;          // malformed input reports before every answer
    int PlugAfterMs = 0;        // plugged in this long after VirtualHidBackend::Plug (0: at once)
    // log=FILE: every report written to the receiver and sent by it, one line each. The
    // value runs to the next comma, so a path with a comma cannot be given.
    std::string LogPath;
    std::shared_ptr<AppendFile> Log;  // LogPath opened (LoadVirtualReceiverConfig), or none
};

struct VirtualReceiverConfigResult {
    std::optional<VirtualReceiverConfig> Config;
    std::string Error;  // set when Config is empty
};

// Parses text; an unknown key, a missing value or a number out of range is an error. Opens
// no file: LogPath is only read.
VirtualReceiverConfigResult ParseVirtualReceiverConfig(std::string_view text);
// Parses text and opens the log file it names; a log that cannot be opened is an error
// naming the key and the file.
VirtualReceiverConfigResult LoadVirtualReceiverConfig(std::string_view text);

}  // namespace quelvard
