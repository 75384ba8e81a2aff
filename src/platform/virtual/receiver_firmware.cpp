#include "platform/virtual/receiver_firmware.h"

#include <algorithm>
#include <cstdio>

namespace quelvard {

namespace {
constexpr int kHeader = 8;  // slot, count, check, five mask bytes
constexpr int kMaxEvents = 40;
constexpr int kSlots = 13;

std::string Hex(const std::array<std::uint8_t, 6>& command) {
    std::string text;
    char byte[4];
    for (std::uint8_t b : command) {
        std::snprintf(byte, sizeof byte, "%02X ", b);
        text += byte;
    }
    text.pop_back();
    return text;
}
}  // namespace

bool ReceiverFirmware::Reject(const std::array<std::uint8_t, 6>& command, const std::string& why) {
    log_.push_back("rejected " + Hex(command) + ": " + why);
    return false;
}

bool ReceiverFirmware::HandleCommand(const std::array<std::uint8_t, 6>& c) {
    switch (c[0]) {
        case 0xB2: {
            if (c[1] > 5) return Reject(c, "stage above 5");
            if (c[5] > 5) return Reject(c, "unknown DPI code");
            stages_[c[1]] = {true, c[2], c[3], c[4], c[5]};
            activeStage_ = c[1];
            return true;
        }
        case 0x31: {
            const std::uint8_t light = c[2] & 0x07;
            if ((c[2] & ~0x0F) != 0 || (c[2] & 0x08) != (c[2] & ~0x07) ||
                (light != 0 && light != 1 && light != 2 && light != 4))
                return Reject(c, "unknown light byte");
            if (c[3] != 0 && c[3] != 0x10 && c[3] != 0x20 && c[3] != 0x40) return Reject(c, "unknown speed code");
            if (c[4] != 0 || c[5] != 0) return Reject(c, "settings bytes 4 and 5 must be 0");
            settings_ = {true, c[1], c[2], c[3]};
            return true;
        }
        case 0x51: return BlockChunk(c);
        case 0x52: return BlockEnd(c);
        case 0x53: return SingleKey(c);
        default: return Reject(c, "unknown command");
    }
}

bool ReceiverFirmware::BlockChunk(const std::array<std::uint8_t, 6>& c) {
    const int offset = c[1];
    if (offset == 0) block_.clear();
    if (offset % 4 != 0 || offset != static_cast<int>(block_.size())) {
        block_.clear();
        return Reject(c, "block offset out of order");
    }
    if (offset == 0) {
        if (c[2] >= kSlots) return Reject(c, "slot above 12");
        if (c[3] == 0 || c[3] > kMaxEvents) return Reject(c, "event count not 1..40");
        if (c[4] != (c[3] ^ kCheckKey)) return Reject(c, "check byte does not match the count");
    } else {
        const int length = block_[1] + kHeader;
        if (offset >= length) {
            block_.clear();
            return Reject(c, "block chunk past the end of the block");
        }
        for (int i = 0; i < 4; ++i) {
            if (offset + i >= length && c[2 + i] != 0) {
                block_.clear();
                return Reject(c, "fill bytes past the block must be 0");
            }
        }
    }
    block_.insert(block_.end(), c.begin() + 2, c.end());
    return true;
}

bool ReceiverFirmware::BlockEnd(const std::array<std::uint8_t, 6>& c) {
    if (c[1] != 0x80 || c[2] != 0 || c[3] != 0 || c[4] != 0 || c[5] != 0) return Reject(c, "malformed block end");
    if (block_.empty()) return Reject(c, "block end without a block");
    const int length = block_[1] + kHeader;
    if (static_cast<int>(block_.size()) < length) {
        block_.clear();
        return Reject(c, "block end before the block is complete");
    }
    Button& button = buttons_[block_[0]];
    button.Type = Button::Kind::Events;
    button.WireKey = 0;
    std::copy(block_.begin() + 3, block_.begin() + kHeader, button.PressMask.begin());
    button.Events.assign(block_.begin() + kHeader, block_.begin() + length);
    block_.clear();
    return true;
}

bool ReceiverFirmware::SingleKey(const std::array<std::uint8_t, 6>& c) {
    if (c[1] >= kSlots) return Reject(c, "slot above 12");
    Button& button = buttons_[c[1]];
    if (c[2] == 255 && c[3] == (255 ^ kCheckKey) && c[5] == 0) {
        button = Button{Button::Kind::SingleKey, c[4], {}, {}};
        return true;
    }
    if (c[2] == 0 && c[3] == 0 && c[4] == 0 && c[5] == 0) {
        button = Button{Button::Kind::Nothing, 0, {}, {}};
        return true;
    }
    return Reject(c, "malformed single-key command");
}

}  // namespace quelvard
