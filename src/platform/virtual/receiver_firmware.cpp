// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/virtual/receiver_firmware.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

namespace quelvard {

namespace {
// block_ collects the four payload bytes c[2..5] of each chunk. Index 0 is the slot, 1 the event
// count, 2 the check byte, 3..7 the press mask, and the events start at 8. A block is count + 8
// bytes long.
constexpr int kHeader = 8;  // slot, count, check, five mask bytes
constexpr int kMaxEvents = 40;
// The same as the size of buttons_, so valid slots are 0..12.
constexpr int kSlots = 13;
}  // namespace

std::string_view ReceiverFirmware::RuleName(Rule rule) {
    switch (rule) {
        case Rule::StageAbove5: return "stage above 5";
        case Rule::UnknownDpiCode: return "unknown DPI code";
        case Rule::UnknownLightByte: return "unknown light byte";
        case Rule::UnknownSpeedCode: return "unknown speed code";
        case Rule::SettingsTailNotZero: return "settings bytes 4 and 5 must be 0";
        case Rule::UnknownCommand: return "unknown command";
        case Rule::BlockOffsetOutOfOrder: return "block offset out of order";
        case Rule::SlotAbove12: return "slot above 12";
        case Rule::EventCountNot1To40: return "event count not 1..40";
        case Rule::CheckByteMismatch: return "check byte does not match the count";
        case Rule::ChunkPastBlockEnd: return "block chunk past the end of the block";
        case Rule::FillNotZero: return "fill bytes past the block must be 0";
        case Rule::MalformedBlockEnd: return "malformed block end";
        case Rule::BlockEndWithoutBlock: return "block end without a block";
        case Rule::BlockEndTooEarly: return "block end before the block is complete";
        case Rule::MalformedSingleKey: return "malformed single-key command";
    }
    return "unknown rule";
}

// The buffer holds one blank, two hex digits and the terminator for each byte.
std::ostream& operator<<(std::ostream& out, const ReceiverFirmware::Rejection& rejection) {
    out << "rejected";
    char byte[4];
    for (std::uint8_t b : rejection.Rejected) {
        std::snprintf(byte, sizeof byte, " %02X", b);
        out << byte;
    }
    return out << ": " << ReceiverFirmware::RuleName(rejection.Broken);
}

// Records the command and returns false, so a caller can return the rejection directly as its
// not-acknowledged result.
bool ReceiverFirmware::Reject(const Command& command, Rule rule) {
    log_.push_back({command, rule});
    return false;
}

bool ReceiverFirmware::HandleCommand(const Command& c) {
    switch (c[0]) {
        case 0xB2: {
            // stages_ has six entries, so stage numbers 0..5 are the only ones accepted. DPI codes
            // are also limited to 0..5.
            if (c[1] > 5) return Reject(c, Rule::StageAbove5);
            if (c[5] > 5) return Reject(c, Rule::UnknownDpiCode);
            // Colour bytes c[2..4] and the DPI code c[5] are stored. The stage just written
            // becomes the active one.
            stages_[c[1]] = {true, c[2], c[3], c[4], c[5]};
            activeStage_ = c[1];
            return true;
        }
        case 0x31: {
            // The low three bits must be 0, 1, 2 or 4, bit 3 may also be set, and any higher bit
            // rejects the byte. For example, 0x09 passes, while 0x03 and 0x10 fail.
            const std::uint8_t light = c[2] & 0x07;
            if ((c[2] & ~0x0F) != 0 || (c[2] & 0x08) != (c[2] & ~0x07) ||
                (light != 0 && light != 1 && light != 2 && light != 4))
                return Reject(c, Rule::UnknownLightByte);
            if (c[3] != 0 && c[3] != 0x10 && c[3] != 0x20 && c[3] != 0x40) return Reject(c, Rule::UnknownSpeedCode);
            if (c[4] != 0 || c[5] != 0) return Reject(c, Rule::SettingsTailNotZero);
            // The report-rate byte c[1] is stored without a check.
            settings_ = {true, c[1], c[2], c[3]};
            return true;
        }
        case 0x51: return BlockChunk(c);
        case 0x52: return BlockEnd(c);
        case 0x53: return SingleKey(c);
        default: return Reject(c, Rule::UnknownCommand);
    }
}

// c[1] is the number of payload bytes already received. Because each chunk adds four, offsets must
// run 0, 4, 8 and so on, each equal to block_'s size. Offset 0 always starts over and drops any
// unfinished block. A chunk out of order also drops the partial block.
bool ReceiverFirmware::BlockChunk(const Command& c) {
    const int offset = c[1];
    if (offset == 0) block_.clear();
    if (offset % 4 != 0 || offset != static_cast<int>(block_.size())) {
        block_.clear();
        return Reject(c, Rule::BlockOffsetOutOfOrder);
    }
    // The header is checked only in the first chunk. block_ was cleared just above, so a rejected
    // header leaves no partial block.
    if (offset == 0) {
        if (c[2] >= kSlots) return Reject(c, Rule::SlotAbove12);
        if (c[3] == 0 || c[3] > kMaxEvents) return Reject(c, Rule::EventCountNot1To40);
        // For example, a count of 4 needs check byte 4 ^ 0xA5 = 0xA1.
        if (c[4] != (c[3] ^ kCheckKey)) return Reject(c, Rule::CheckByteMismatch);
    } else {
        // For example, count 1 gives a length of 9. That needs chunks at offsets 0, 4 and 8. The
        // chunk at 8 carries the single event byte followed by three fill bytes that must be 0. A
        // chunk at offset 12 would start past the end.
        const int length = block_[1] + kHeader;
        if (offset >= length) {
            block_.clear();
            return Reject(c, Rule::ChunkPastBlockEnd);
        }
        for (int i = 0; i < 4; ++i) {
            if (offset + i >= length && c[2 + i] != 0) {
                block_.clear();
                return Reject(c, Rule::FillNotZero);
            }
        }
    }
    block_.insert(block_.end(), c.begin() + 2, c.end());
    return true;
}

// Only 52 80 00 00 00 00 is a valid block end. block_ may run up to three fill bytes past the
// block's length, and those are ignored.
bool ReceiverFirmware::BlockEnd(const Command& c) {
    if (c[1] != 0x80 || c[2] != 0 || c[3] != 0 || c[4] != 0 || c[5] != 0) return Reject(c, Rule::MalformedBlockEnd);
    if (block_.empty()) return Reject(c, Rule::BlockEndWithoutBlock);
    const int length = block_[1] + kHeader;
    if (static_cast<int>(block_.size()) < length) {
        block_.clear();
        return Reject(c, Rule::BlockEndTooEarly);
    }
    // The slot byte was checked against kSlots when the header arrived. The button is overwritten
    // as an event button: the mask comes from bytes 3..7, the events from 8 up to the length, and
    // WireKey is reset.
    Button& button = buttons_[block_[0]];
    button.Type = Button::Kind::Events;
    button.WireKey = 0;
    std::copy(block_.begin() + 3, block_.begin() + kHeader, button.PressMask.begin());
    button.Events.assign(block_.begin() + kHeader, block_.begin() + length);
    block_.clear();
    return true;
}

// There are two forms: 53 slot FF 5A key 00 makes a single-key button (255 ^ 0xA5 = 0x5A), and 53
// slot 00 00 00 00 clears the button to Nothing. The slot is checked before either form, and a
// block being assembled is left untouched.
bool ReceiverFirmware::SingleKey(const Command& c) {
    if (c[1] >= kSlots) return Reject(c, Rule::SlotAbove12);
    Button& button = buttons_[c[1]];
    if (c[2] == 255 && c[3] == (255 ^ kCheckKey) && c[5] == 0) {
        button = Button{Button::Kind::SingleKey, c[4], {}, {}};
        return true;
    }
    if (c[2] == 0 && c[3] == 0 && c[4] == 0 && c[5] == 0) {
        button = Button{Button::Kind::Nothing, 0, {}, {}};
        return true;
    }
    return Reject(c, Rule::MalformedSingleKey);
}

}  // namespace quelvard
