// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A model of the mouse's firmware as far as the host can tell: it checks each command,
// keeps what the commands write (six DPI stages, the settings, thirteen button functions
// assembled from their data blocks) and says whether it acknowledges the command. A
// malformed command is recorded in the log with the rule it breaks and not acknowledged.
//
// The model spells out the command codes, the check key and the block layout itself, as
// literals, on purpose: it does not use the host's protocol header
// (profiles/receiver_protocol.h), so that a wrong value there is caught by the model
// rejecting the host's commands instead of being shared by both sides.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace quelvard {

class ReceiverFirmware {
public:
    using Command = std::array<std::uint8_t, 6>;

    // The firmware's check constant: a count byte XOR this is the check byte.
    static constexpr std::uint8_t kCheckKey = 0xA5;

    // The checks a command can fail.
    enum class Rule {
        UnknownCommand,        // a code the firmware does not know
        StageAbove5,           // DPI stage: stage number
        UnknownDpiCode,        // DPI stage: DPI code above 5
        UnknownLightByte,      // settings: light code not 0, 1, 2, 4 or stray bits
        UnknownSpeedCode,      // settings: speed not 0, 0x10, 0x20, 0x40
        SettingsTailNotZero,   // settings: bytes 4 and 5
        BlockOffsetOutOfOrder, // block chunk not at the next offset
        SlotAbove12,           // block header or single-code command: slot number
        EventCountNot1To40,    // block header: event count
        CheckByteMismatch,     // block header: check byte is not count ^ kCheckKey
        ChunkPastBlockEnd,     // block chunk that starts past the block's length
        FillNotZero,           // block chunk: bytes past the block's length
        MalformedBlockEnd,     // block end: not 0x80, 0, 0, 0, 0
        BlockEndWithoutBlock,  // block end with no chunk before it
        BlockEndTooEarly,      // block end before the block is complete
        MalformedSingleKey,    // single-code command that is neither form
    };
    static std::string_view RuleName(Rule rule);

    struct Rejection {
        Command Rejected;
        Rule Broken;
        bool operator==(const Rejection&) const = default;
    };

    struct DpiStage {
        bool Written = false;
        std::uint8_t Red = 0, Green = 0, Blue = 0, DpiCode = 0;
    };
    struct Settings {
        bool Written = false;
        std::uint8_t ReportRate = 0, Light = 0, Speed = 0;
    };
    struct Button {
        enum class Kind { Unset, Nothing, SingleKey, Events };
        Kind Type = Kind::Unset;
        std::uint8_t WireKey = 0;                 // SingleKey
        std::array<std::uint8_t, 5> PressMask{};  // Events
        std::vector<std::uint8_t> Events;         // wire key numbers
    };

    // True when the command is acknowledged.
    bool HandleCommand(const Command& command);

    const std::array<DpiStage, 6>& Stages() const { return stages_; }
    const Settings& DeviceSettings() const { return settings_; }
    const std::array<Button, 13>& Buttons() const { return buttons_; }
    // The last DPI stage command names the stage in use.
    int ActiveStage() const { return activeStage_; }
    // Every rejected command with the rule it broke, in order.
    const std::vector<Rejection>& Log() const { return log_; }

private:
    bool Reject(const Command& command, Rule rule);
    bool BlockChunk(const Command& command);
    bool BlockEnd(const Command& command);
    bool SingleKey(const Command& command);

    std::array<DpiStage, 6> stages_{};
    Settings settings_{};
    std::array<Button, 13> buttons_{};
    int activeStage_ = -1;
    std::vector<std::uint8_t> block_;  // the event block being assembled
    std::vector<Rejection> log_;
};

// "rejected 51 00 01 04 00 00: check byte does not match the count"
std::ostream& operator<<(std::ostream& out, const ReceiverFirmware::Rejection& rejection);

}  // namespace quelvard
