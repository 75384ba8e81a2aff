// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/virtual/virtual_receiver_config.h"

#include <charconv>

namespace quelvard {

namespace {

// The whole text must be one decimal number within [min, max]. For example, "12x" stops early and
// an overflowing value sets ec, so both give nullopt.
std::optional<long> Number(std::string_view text, long min, long max) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

// Always yields at least one part. For example, "a,,b" gives "a", "", "b", and "" gives one empty
// part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

}  // namespace

VirtualReceiverConfigResult ParseVirtualReceiverConfig(std::string_view text) {
    VirtualReceiverConfig config;
    auto fail = [](std::string message) { return VirtualReceiverConfigResult{std::nullopt, std::move(message)}; };
    // Empty text means every default.
    if (text.empty()) return {config, {}};
    constexpr long kMaxMs = 3'600'000;
    constexpr long kMaxCount = 1'000'000'000;
    for (std::string_view item : Split(text, ',')) {
        // Empty items are skipped, so "latency=5," and ",," are accepted.
        if (item.empty()) continue;
        // Splits at the first '=', so "log=a=b" names the file "a=b".
        const auto eq = item.find('=');
        if (eq == std::string_view::npos) return fail("'" + std::string(item) + "' is not key=value");
        const std::string_view key = item.substr(0, eq);
        const std::string_view value = item.substr(eq + 1);
        const std::string quoted = "'" + std::string(item) + "'";
        // A key given twice keeps its last value.
        if (key == "latency") {
            const auto n = Number(value, 0, kMaxMs);
            if (!n) return fail(quoted + ": latency is 0.." + std::to_string(kMaxMs) + " ms");
            config.LatencyMs = static_cast<int>(*n);
        } else if (key == "silent-after") {
            const auto n = Number(value, 0, kMaxCount);
            if (!n) return fail(quoted + ": silent-after is a count of commands");
            config.SilentAfter = *n;
        } else if (key == "unplug-after") {
            // The counters these are compared with reach 1 at the first command, so 0 could never
            // match and is refused.
            const auto n = Number(value, 1, kMaxCount);
            if (!n) return fail(quoted + ": unplug-after is a count of commands, at least 1");
            config.UnplugAfter = *n;
        } else if (key == "drop") {
            const auto n = Number(value, 1, kMaxCount);
            if (!n) return fail(quoted + ": drop is the number of a command, from 1");
            config.Drop = *n;
        } else if (key == "battery") {
            // A repeated battery key replaces the readings instead of adding to them. An empty
            // value splits to one empty reading and is refused; "battery=80:75" gives {80, 75}.
            config.Battery.clear();
            for (std::string_view reading : Split(value, ':')) {
                const auto n = Number(reading, 0, 255);
                if (!n) return fail(quoted + ": battery readings are 0..255 separated by ':'");
                config.Battery.push_back(static_cast<std::uint8_t>(*n));
            }
        } else if (key == "battery-interval") {
            const auto n = Number(value, 1, kMaxMs);
            if (!n) return fail(quoted + ": battery-interval is 1.." + std::to_string(kMaxMs) + " ms");
            config.BatteryIntervalMs = static_cast<int>(*n);
        } else if (key == "junk") {
            // Only 0 or 1 is accepted.
            const auto n = Number(value, 0, 1);
            if (!n) return fail(quoted + ": junk is 0 or 1");
            config.Junk = *n == 1;
        } else if (key == "plug-after") {
            const auto n = Number(value, 0, kMaxMs);
            if (!n) return fail(quoted + ": plug-after is 0.." + std::to_string(kMaxMs) + " ms");
            config.PlugAfterMs = static_cast<int>(*n);
        } else if (key == "log") {
            // The path is taken as written; whether it can be opened is checked only by
            // LoadVirtualReceiverConfig.
            if (value.empty()) return fail(quoted + ": log is the name of a file");
            config.LogPath = std::string(value);
        } else {
            // The error lists every key this parser knows.
            return fail("unknown key '" + std::string(key) +
                        "' (latency, silent-after, unplug-after, drop, battery, battery-interval, junk, "
                        "plug-after, log)");
        }
    }
    return {config, {}};
}

VirtualReceiverConfigResult LoadVirtualReceiverConfig(std::string_view text) {
    VirtualReceiverConfigResult result = ParseVirtualReceiverConfig(text);
    // A parse error, or a config without a log, is returned unchanged, and no file is opened.
    if (!result.Config || result.Config->LogPath.empty()) return result;
    AppendFileResult log = OpenAppendFile(result.Config->LogPath);
    // A log that cannot be opened turns the whole result into an error, dropping the parsed
    // config.
    if (!log.File) return {std::nullopt, "'log=" + result.Config->LogPath + "': " + log.Error};
    result.Config->Log = std::move(log.File);
    return result;
}

}  // namespace quelvard
