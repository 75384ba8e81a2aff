// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report_line.h"

namespace quelvard {

namespace {

// Appends a blank, then the byte's two upper-case hex digits, high nibble first: 0xB2 gives " B2"
// and 0x05 gives " 05".
void AppendHex(std::string& text, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
}

}  // namespace

// The report's first byte is its ID, so the report prints exactly as written. An empty span gives
// just "out".
std::string FormatOutputReportLine(std::span<const std::uint8_t> report) {
    std::string text = "out";
    for (std::uint8_t byte : report) AppendHex(text, byte);
    return text;
}

// The ID comes before the data even when the data is empty: ID 5 with no data gives "in 05".
std::string FormatInputReportLine(std::uint8_t reportId, std::span<const std::uint8_t> data) {
    std::string text = "in";
    AppendHex(text, reportId);
    for (std::uint8_t byte : data) AppendHex(text, byte);
    return text;
}

}  // namespace quelvard
