// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The profile record, which is also the profile file format: packed, little-endian, no
// gaps; every offset and width is binding.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quelvard {

static_assert(std::endian::native == std::endian::little,
              "the records are little-endian byte images");

inline constexpr int kProfileCount = 5;
inline constexpr int kButtonCount = 13;
inline constexpr int kDpiStageCount = 6;
inline constexpr int kMaxEvents = 40;

#pragma pack(push, 1)

// The function of one button, as the mouse receives it.
struct TButtonFunction {
    std::uint8_t Kind;        // low four bits: the kind (FunctionKind)
    std::uint8_t NameIndex;   // localised text that names the function
    std::uint8_t KeyCode;     // single key or mouse-button code; 0 = none
    std::uint8_t Button;      // slot number 0..12
    std::uint8_t EventCount;  // 0..40
    std::uint8_t EventCheck;  // EventCount ^ kEventCheckKey
    std::uint8_t PressMask[5];  // bit i set: event i presses its key
    std::uint8_t Events[kMaxEvents];
};

// Combination-key dialog state, overlaying the start of MacroName.
struct TComboFlags {
    std::uint8_t ComboNone;
    std::uint8_t ComboCtrl;
    std::uint8_t ComboShift;
    std::uint8_t ComboAlt;
    std::uint8_t ComboWin;
};

// One button assignment: 37 bytes of dialog data (never sent) and the function.
struct TButtonSlot {
    union {
        char16_t MacroName[16];  // UTF-16LE, NUL-terminated, at most 15 characters
        TComboFlags Combo;
        std::uint8_t DialogBytes[32];
    };
    std::uint8_t RepeatCount;
    std::uint8_t DelayOn;
    std::uint8_t RepeatMode1;
    std::uint8_t RepeatMode2;
    std::uint8_t RepeatMode3;
    TButtonFunction Function;
};

struct TDpiStage {
    std::uint8_t Enabled;
    std::uint8_t Color[3];  // red, green, blue levels 0..9
    std::uint8_t DpiIndex;  // 0..5 into DpiValues
};

struct TProfile {
    char16_t Name[21];  // UTF-16LE, at most 20 characters, NUL-terminated
    std::uint8_t Reserved[1042];
    TButtonSlot Buttons[kButtonCount];
    std::uint8_t ReportRate;  // 1 = 125 Hz, 2 = 250 Hz, 4 = 500 Hz, 8 = 1000 Hz
    std::uint8_t DpiStage;    // active stage 0..5
    std::uint8_t MotionWakeup;
    std::uint8_t BatteryLowLevel;  // low-battery mark 5 * (value + 1) percent
    std::uint8_t BreathMode;       // 0 steady, 1 breathing
    std::uint8_t BreathSpeed;      // 0..3
    std::uint8_t LightLevel;       // 0..3
    std::uint8_t LightColor[3];    // red, green, blue levels 0..9
    TDpiStage DpiStages[kDpiStageCount];
    std::int32_t PointerSpeed;
    std::uint8_t EnhancePointerPrecision;
    std::int32_t DoubleClickTime;
    std::int32_t ScrollLines;
    std::uint8_t ScrollOnePage;
    std::int32_t PointerTrails;
    std::uint8_t PointerTrailsOn;
    std::uint16_t Checksum;
};

#pragma pack(pop)

static_assert(sizeof(TButtonFunction) == 51);
static_assert(offsetof(TButtonFunction, EventCount) == 4);
static_assert(offsetof(TButtonFunction, PressMask) == 6);
static_assert(offsetof(TButtonFunction, Events) == 11);
static_assert(sizeof(TButtonSlot) == 88);
static_assert(offsetof(TButtonSlot, RepeatCount) == 32);
static_assert(offsetof(TButtonSlot, RepeatMode3) == 36);
static_assert(offsetof(TButtonSlot, Function) == 37);
static_assert(sizeof(TDpiStage) == 5);
static_assert(sizeof(TProfile) == 2289);
static_assert(offsetof(TProfile, Reserved) == 42);
static_assert(offsetof(TProfile, Buttons) == 1084);
static_assert(offsetof(TProfile, ReportRate) == 2228);
static_assert(offsetof(TProfile, LightColor) == 2235);
static_assert(offsetof(TProfile, DpiStages) == 2238);
static_assert(offsetof(TProfile, PointerSpeed) == 2268);
static_assert(offsetof(TProfile, EnhancePointerPrecision) == 2272);
static_assert(offsetof(TProfile, DoubleClickTime) == 2273);
static_assert(offsetof(TProfile, ScrollLines) == 2277);
static_assert(offsetof(TProfile, ScrollOnePage) == 2281);
static_assert(offsetof(TProfile, PointerTrails) == 2282);
static_assert(offsetof(TProfile, PointerTrailsOn) == 2286);
static_assert(offsetof(TProfile, Checksum) == 2287);

// The six selectable DPI values, indexed by DpiIndex.
inline constexpr int DpiValues[kDpiStageCount] = {500, 1000, 2000, 3000, 4000, 7200};

// Colour levels: a level v (0..9) is shown as (v * 255 + 4) / 9; a picked channel c
// (0..255) is stored as the nearest level, (c * 9 + 127) / 255, so that a shown level
// picked again unchanged comes back as it was.
constexpr int LevelToChannel(int level) { return (level * 255 + 4) / 9; }
constexpr int ChannelToLevel(int channel) { return (channel * 9 + 127) / 255; }

// The records' UTF-16 texts may sit at odd addresses (the records are packed and 2289
// bytes long), so they are read and written unit by unit through memcpy.
std::u16string ReadUtf16Field(const char16_t* field, std::size_t units);
void WriteUtf16Field(char16_t* field, std::size_t units, std::u16string_view text);

// The check-sum start value shared by profile records and the macro library.
inline constexpr std::uint16_t kChecksumStart = 0x5A17;

// kChecksumStart plus the sum of the bytes, modulo 65536.
std::uint16_t ByteSum16(const void* data, std::size_t size);
// The checksum of bytes 0..2286 of the record.
std::uint16_t ProfileChecksum(const TProfile& profile);

}  // namespace quelvard
