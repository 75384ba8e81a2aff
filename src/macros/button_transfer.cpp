// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/button_transfer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "macros/key_table.h"

namespace quelvard {

// Works on a copy so the caller's record keeps its own count, slot and check byte. Only the copy
// is normalised before any bytes are taken from it.
bool SendButtonFunction(const TButtonFunction& function, int slot, const CommandSink& send) {
    const auto slotByte = static_cast<std::uint8_t>(slot);
    TButtonFunction copy = function;
    // A count beyond the list would read past the record: the list holds 40 at most.
    copy.EventCount = std::min<std::uint8_t>(copy.EventCount, kMaxEvents);
    copy.Button = slotByte;
    copy.EventCheck = EventCheckOf(copy.EventCount);

    // A set KeyCode wins over any event list. It goes out as one command carrying count 255, that
    // count's check byte and the key's wire number.
    if (copy.KeyCode != 0)
        return send(MakeCommand(ReceiverCode::ButtonSingle, slotByte, 255, EventCheckOf(255),
                                WireKeyNumber(copy.KeyCode), 0));
    if (copy.EventCount == 0) return send(MakeCommand(ReceiverCode::ButtonSingle, slotByte, 0, 0, 0, 0));

    // The block is the record from Button on: slot, count, check, mask, events.
    std::array<std::uint8_t, kEventBlockHeaderSize + kMaxEvents> block{};
    // Copies the whole span from Button to the record's end. The two asserts below pin that span
    // to exactly the block's size, so the copy stays inside the record.
    std::memcpy(block.data(), &copy.Button, block.size());
    static_assert(offsetof(TButtonFunction, Events) + kMaxEvents == sizeof(TButtonFunction));
    static_assert(offsetof(TButtonFunction, Button) + block.size() == sizeof(TButtonFunction));
    // Example: EventCount 5 gives length 13, so commands go at offsets 0, 4, 8 and 12. The last
    // command carries one byte and three zeros.
    const int length = copy.EventCount + kEventBlockHeaderSize;
    for (int offset = 0; offset < length; offset += 4) {
        std::array<std::uint8_t, 4> chunk{};
        for (int i = 0; i < 4; ++i) {
            const int at = offset + i;
            if (at >= length) break;
            const std::uint8_t byte = block[static_cast<std::size_t>(at)];
            // The header size is a multiple of 4, so each chunk is either all header bytes, sent
            // raw, or all event bytes, translated to wire numbers.
            chunk[static_cast<std::size_t>(i)] = offset >= kEventBlockHeaderSize ? WireKeyNumber(byte) : byte;
        }
        if (!send(MakeCommand(ReceiverCode::ButtonBlock, static_cast<std::uint8_t>(offset), chunk[0], chunk[1],
                              chunk[2], chunk[3])))
            return false;
    }
    // Sent only after every block command was acknowledged.
    return send(MakeCommand(ReceiverCode::ButtonBlockEnd, kButtonBlockEndMarker, 0, 0, 0, 0));
}

bool SendProfileButtonFunction(const TProfile& profile, int slot, const CommandSink& send) {
    // Only the array index is clamped. The slot value itself is passed on as given.
    const int index = std::clamp(slot, 0, kButtonCount - 1);
    return SendButtonFunction(profile.Buttons[index].Function, slot, send);
}

}  // namespace quelvard
