// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transfer of one button slot's function into the mouse: a single key as one
// single-code command, no function as an empty one, an event list as its event block in
// four-byte block commands closed by the end-of-block command. Event bytes travel as wire
// key numbers.

#include <cstdint>

#include "profiles/profile_record.h"
#include "profiles/receiver_protocol.h"

namespace quelvard {

inline constexpr std::uint8_t kButtonBlockEndMarker = 0x80;
inline constexpr int kEventBlockHeaderSize = 8;  // slot, count, check byte, five mask bytes

// Sends function as the function of button slot (0..12); stops at the first command that
// is not acknowledged. True when every command sent was acknowledged. An EventCount above
// 40 is taken as 40.
bool SendButtonFunction(const TButtonFunction& function, int slot, const CommandSink& send);
// The function of the profile's button slot. This is the transfer the profile sync is
// given (ButtonFunctionSender): pass it by this name.
bool SendProfileButtonFunction(const TProfile& profile, int slot, const CommandSink& send);

}  // namespace quelvard
