// SPDX-License-Identifier: GPL-3.0-or-later
// The DPI stage and settings commands built from a profile, out-of-table values included.
#include "device/device_commands.h"

#include <gtest/gtest.h>

#include "profiles/profile_store.h"

namespace quelvard {
namespace {

TEST(DeviceSettingsCommand, LightAndSpeedBytes) {
    struct Case {
        const char* Name;
        int BreathMode, BreathSpeed, LightLevel, MotionWakeup;
        DeviceCommand Expected;
    };
    // Each row sets breathing mode, breathing speed, light level and motion wakeup, then lists the
    // six expected bytes; a light level of 200 and a speed of 9 give the same bytes as the table's
    // last entries.
    const Case cases[] = {
        {"factory: breathing at speed 2", 1, 2, 2, 0, {0x31, 4, 4, 0x20, 0, 0}},
        {"breathing at speed 0 uses the level", 1, 0, 1, 0, {0x31, 4, 1, 0, 0, 0}},
        {"standard, level 3, wake on motion", 0, 2, 3, 1, {0x31, 4, 12, 0, 0, 0}},
        {"standard, level 0", 0, 0, 0, 0, {0x31, 4, 0, 0, 0, 0}},
        {"breathing at speed 1 with wake", 1, 1, 0, 5, {0x31, 4, 12, 0x10, 0, 0}},
        {"level 200 is the last entry", 0, 0, 200, 0, {0x31, 4, 4, 0, 0, 0}},
        {"speed 9 is the last entry", 1, 9, 0, 0, {0x31, 4, 4, 0x40, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each case starts from the factory profile, so only these four fields differ from it.
        TProfile p = FactoryProfile(0);
        p.BreathMode = static_cast<std::uint8_t>(c.BreathMode);
        p.BreathSpeed = static_cast<std::uint8_t>(c.BreathSpeed);
        p.LightLevel = static_cast<std::uint8_t>(c.LightLevel);
        p.MotionWakeup = static_cast<std::uint8_t>(c.MotionWakeup);
        EXPECT_EQ(DeviceSettingsCommand(p), c.Expected) << c.Name;
    }
}

TEST(DpiStageCommand, ColourSourceAndClampedIndexes) {
    TProfile p = FactoryProfile(0);
    p.DpiStages[1].Color[0] = 7;
    p.DpiStages[1].Color[1] = 1;
    p.DpiStages[1].Color[2] = 2;
    p.LightColor[0] = 3;
    p.LightColor[1] = 4;
    p.LightColor[2] = 5;
    // Byte 1 is the stage and byte 5 its DPI code; colour source 0 takes the profile's light
    // colour, while sources 1 and 2 both take the stage's own colour.
    EXPECT_EQ(DpiStageCommand(p, 1, 0), (DeviceCommand{0xB2, 1, 3, 4, 5, 4}));
    EXPECT_EQ(DpiStageCommand(p, 1, 1), (DeviceCommand{0xB2, 1, 7, 1, 2, 4}));
    EXPECT_EQ(DpiStageCommand(p, 1, 2), (DeviceCommand{0xB2, 1, 7, 1, 2, 4}));
    p.DpiStages[3].DpiIndex = 6;
    // DpiIndex 6 gives code 3, the same code as index 5, as the DpiCode table below shows.
    EXPECT_EQ(DpiStageCommand(p, 3, 0)[5], 3);  // the code of 7200 dpi
    // An active stage read from a file as 9 is stage 5.
    EXPECT_EQ(DpiStageCommand(p, 9, 0)[1], 5);
    // DpiCode for indexes 0 to 7; every index from 5 up gives 3.
    const int codes[] = {5, 4, 0, 1, 2, 3, 3, 3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(DpiCode(i), codes[i]) << i;
}

// A report rate or colour level that a file holds out of range is sent as the pages show it.
TEST(DeviceCommands, RateAndColourLevelsOutOfRange) {
    struct Case {
        int rate, sentRate;
    };
    // Rates 1 and 8 are sent unchanged; 3, 0 and 255 are all sent as 4.
    for (const Case c : {Case{1, 1}, Case{8, 8}, Case{3, 4}, Case{0, 4}, Case{255, 4}}) {
        TProfile p = FactoryProfile(0);
        p.ReportRate = static_cast<std::uint8_t>(c.rate);
        EXPECT_EQ(DeviceSettingsCommand(p)[1], c.sentRate) << c.rate;
    }
    TProfile p = FactoryProfile(0);
    p.LightColor[0] = 10;
    p.LightColor[1] = 255;
    p.LightColor[2] = 9;
    p.DpiStages[2].Color[0] = 0;
    p.DpiStages[2].Color[1] = 12;
    p.DpiStages[2].Color[2] = 200;
    // Colour levels above 9 are sent as 9, so the light colour 10, 255, 9 becomes 9, 9, 9 and the
    // stage colour 0, 12, 200 becomes 0, 9, 9.
    EXPECT_EQ(DpiStageCommand(p, 2, 0), (DeviceCommand{0xB2, 2, 9, 9, 9, 0}));
    EXPECT_EQ(DpiStageCommand(p, 2, 1), (DeviceCommand{0xB2, 2, 0, 9, 9, 0}));
}

}  // namespace
}  // namespace quelvard
