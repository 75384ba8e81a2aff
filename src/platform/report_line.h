// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One HID report as a line of text, as the command line's trace and the virtual receiver's
// log show them: the direction, then every byte as two upper-case hex digits after a blank.

#include <cstdint>
#include <span>
#include <string>

namespace quelvard {

// "out 05 B2 00 09 09 00 05": an output report as written, its report ID first.
std::string FormatOutputReportLine(std::span<const std::uint8_t> report);
// "in 05 B2 00 00 00 00": an input report's ID, then its data.
std::string FormatInputReportLine(std::uint8_t reportId, std::span<const std::uint8_t> data);

}  // namespace quelvard
