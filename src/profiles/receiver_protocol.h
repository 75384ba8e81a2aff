// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver's protocol as the host speaks it, in one place: the report ID that frames
// commands and reports, the codes in byte 0 of a command or report, the six-byte command,
// which commands the mouse needs time to settle after, and the check key of event counts.
// The command set (device/device_commands.h) and the button transfer
// (macros/button_transfer.h) build their commands from these.

#include <array>
#include <cstdint>
#include <functional>

namespace quelvard {

// Output report 5 carries one command (report ID + six bytes); input report 5 carries the
// mouse's answers and reports (report ID + five bytes).
inline constexpr std::uint8_t kReceiverReportId = 5;

// Byte 0 of a command (host to mouse) or of an input report (mouse to host). The mouse
// acknowledges a command by a report with the command's code.
enum class ReceiverCode : std::uint8_t {
    DpiStage = 0xB2,        // stage, red, green, blue, DPI code
    DeviceSettings = 0x31,  // report rate, light byte, speed code, 0, 0
    ButtonBlock = 0x51,     // offset, four bytes of a button's event block
    ButtonBlockEnd = 0x52,  // 0x80, 0, 0, 0, 0
    ButtonSingle = 0x53,    // slot, 255, check of 255, wire key, 0 -- or slot, 0, 0, 0, 0
    BatteryReport = 0x75,   // sent by the mouse on its own: reading, three unused bytes
};

constexpr std::uint8_t CodeByte(ReceiverCode code) { return static_cast<std::uint8_t>(code); }

// One command: the code, then five parameters.
using DeviceCommand = std::array<std::uint8_t, 6>;
// The five data bytes of an input report: the report code, then four bytes.
using DeviceReport = std::array<std::uint8_t, 5>;

constexpr DeviceCommand MakeCommand(ReceiverCode code, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                                    std::uint8_t b4, std::uint8_t b5) {
    return {CodeByte(code), b1, b2, b3, b4, b5};
}

// Sends one command and returns whether the mouse acknowledged it.
using CommandSink = std::function<bool(const DeviceCommand&)>;

// After acknowledging the settings, the end of a button block or a single-code button,
// the mouse needs this long before the next command.
inline constexpr int kSettleTimeMs = 100;
constexpr bool NeedsSettle(std::uint8_t code) {
    return code == CodeByte(ReceiverCode::DeviceSettings) || code == CodeByte(ReceiverCode::ButtonBlockEnd) ||
           code == CodeByte(ReceiverCode::ButtonSingle);
}

// The check byte the mouse verifies: a count byte combined with this key.
inline constexpr std::uint8_t kEventCheckKey = 0xA5;
constexpr std::uint8_t EventCheckOf(std::uint8_t count) { return static_cast<std::uint8_t>(count ^ kEventCheckKey); }

}  // namespace quelvard
