#pragma once
// The transfer of one button slot's function into the mouse: a single key as one 0x53
// command, no function as an empty 0x53, an event list as its event block in four-byte
// 0x51 chunks closed by 0x52. Event bytes travel as wire key numbers.

#include <cstdint>
#include <functional>

#include "profiles/profile_record.h"

namespace quelvard {

inline constexpr std::uint8_t kButtonBlockCode = 0x51;
inline constexpr std::uint8_t kButtonBlockEndCode = 0x52;
inline constexpr std::uint8_t kButtonSingleCode = 0x53;
inline constexpr std::uint8_t kButtonBlockEndMarker = 0x80;
inline constexpr int kEventBlockHeaderSize = 8;  // slot, count, check byte, five mask bytes

// Sends one six-byte command and returns whether the mouse acknowledged it.
using CommandSink = std::function<bool(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                                       std::uint8_t, std::uint8_t)>;

// Sends function as the function of button slot (0..12); stops at the first command that
// is not acknowledged. True when every command sent was acknowledged. An EventCount above
// 40 is taken as 40.
bool SendButtonFunction(const TButtonFunction& function, int slot, const CommandSink& send);
// The function of the profile's button slot.
bool SendButtonFunction(const TProfile& profile, int slot, const CommandSink& send);

}  // namespace quelvard
