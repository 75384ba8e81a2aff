// SPDX-License-Identifier: GPL-3.0-or-later
// The DPI page shown from the current profile through RefreshPages.

#include "ui/main_window/dpi_page_refresh.h"

#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace quelvard::testing {
namespace {

TEST(SwatchColorTest, LevelsBecomeChannelsInTheColourValue) {
    const std::uint8_t black[3] = {0, 0, 0}, white[3] = {9, 9, 9}, mixed[3] = {9, 4, 1};
    EXPECT_EQ(SwatchColorOfLevels(black), 0x000000u);
    EXPECT_EQ(SwatchColorOfLevels(white), 0xFFFFFFu);
    // red 255, green (4 * 255 + 4) / 9 = 113, blue (255 + 4) / 9 = 28; 0x00BBGGRR
    EXPECT_EQ(SwatchColorOfLevels(mixed), 0x1C71FFu);
    // Levels above 9 from a damaged file show as 9 and stay in their own component.
    const std::uint8_t damaged[3] = {255, 0, 10};
    EXPECT_EQ(SwatchColorOfLevels(damaged), 0xFF00FFu);
}

// A shown level picked again unchanged comes back as it was: every level 0..9, each in
// every channel position.
TEST(SwatchColorTest, EveryLevelSurvivesTheDialogUnchanged) {
    for (int level = 0; level <= 9; ++level) {
        const auto v = static_cast<std::uint8_t>(level);
        const std::uint8_t in[3] = {v, static_cast<std::uint8_t>(9 - level), v};
        std::uint8_t out[3] = {0xEE, 0xEE, 0xEE};
        LevelsOfSwatchColor(SwatchColorOfLevels(in), out);
        EXPECT_EQ(out[0], in[0]) << level;
        EXPECT_EQ(out[1], in[1]) << level;
        EXPECT_EQ(out[2], in[2]) << level;
    }
}

// A picked channel becomes its nearest level; the shown channels 28, 113 and 198 of
// levels 1, 4 and 7 are among them.
TEST(SwatchColorTest, PickedChannelsBecomeTheNearestLevel) {
    struct ChannelCase {
        int channel, level;
    };
    const ChannelCase cases[] = {{0, 0},   {14, 0},  {15, 1},  {28, 1},  {113, 4}, {127, 4},
                                 {128, 5}, {198, 7}, {240, 8}, {241, 9}, {254, 9}, {255, 9}};
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.channel);
        const auto ch = static_cast<TColor>(c.channel);
        // One channel at a time, the others at distinct values, to catch a mixed-up shift.
        std::uint8_t levels[3];
        LevelsOfSwatchColor(ch | (255u << 8), levels);
        EXPECT_EQ(levels[0], c.level);
        EXPECT_EQ(levels[1], 9);
        EXPECT_EQ(levels[2], 0);
        LevelsOfSwatchColor(ch << 8, levels);
        EXPECT_EQ(levels[0], 0);
        EXPECT_EQ(levels[1], c.level);
        LevelsOfSwatchColor((ch << 16) | 0xFF, levels);
        EXPECT_EQ(levels[2], c.level);
        EXPECT_EQ(levels[0], 9);
    }
}

struct StageCase {
    int active;
    std::array<int, 6> enabled;
};

TEST_F(MainWindowTest, StageRadiosAndBoxesFollowTheCycle) {
    Build();
    const StageCase cases[] = {
        {0, {1, 1, 1, 1, 1, 1}},
        {3, {0, 1, 0, 0, 1, 0}},
        {5, {0, 0, 0, 0, 0, 0}},  // the active stage stays in the cycle even when marked out
    };
    TSkin& page = Surface(kDpiPage);
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.active);
        TProfile& p = store.Current();
        p.DpiStage = static_cast<std::uint8_t>(c.active);
        for (int j = 0; j < 6; ++j) p.DpiStages[j].Enabled = static_cast<std::uint8_t>(c.enabled[j]);
        window->RefreshPages();
        for (int j = 0; j < 6; ++j) {
            const TSkinButton* mode = page.FindControl("Mode" + std::to_string(j + 1));
            const TSkinButton* box = page.FindControl("DPICheck" + std::to_string(j + 1));
            const bool active = j == c.active;
            EXPECT_EQ(mode->Checked, active) << j;
            EXPECT_EQ(mode->Enabled, active || c.enabled[j] == 1) << j;
            EXPECT_EQ(box->Checked, active || c.enabled[j] == 1) << j;
            EXPECT_EQ(box->Enabled, !active) << j;
        }
    }
}

TEST_F(MainWindowTest, StageSpinsShowTheirDpiValue) {
    Build();
    TProfile& p = store.Current();
    const int indexes[6] = {5, 4, 3, 2, 1, 0};
    for (int j = 0; j < 6; ++j) p.DpiStages[j].DpiIndex = static_cast<std::uint8_t>(indexes[j]);
    window->RefreshPages();
    TSkin& page = Surface(kDpiPage);
    for (int j = 0; j < 6; ++j) {
        const TSkinButton* spin = page.FindControl("DPI" + std::to_string(j + 1));
        EXPECT_EQ(spin->SpinValue, indexes[j]) << j;
        EXPECT_EQ(Utf16ToUtf8(spin->Caption), std::to_string(DpiValues[indexes[j]])) << j;
    }
    // Damaged: shown as the mouse gets it, the highest value, not left as it was.
    p.DpiStages[2].DpiIndex = 9;
    window->RefreshPages();
    EXPECT_EQ(page.FindControl("DPI3")->SpinValue, 5);
    EXPECT_EQ(Utf16ToUtf8(page.FindControl("DPI3")->Caption), "7200");
}

TEST_F(MainWindowTest, SwatchesShowStageColoursOrProfileLightColours) {
    Build();
    for (int i = 0; i < 5; ++i) store.Profiles[i].LightColor[0] = static_cast<std::uint8_t>(i + 1);
    TProfile& p = store.Current();
    for (int j = 0; j < 6; ++j) p.DpiStages[j].Color[2] = static_cast<std::uint8_t>(9 - j);
    p.DpiStage = 1;
    TSkin& dpi = Surface(kDpiPage);
    TSkin& buttons = Surface(kButtonPage);

    config.DpiIndicator = 1;
    window->RefreshPages();
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(dpi.FindControl("DPIColor" + std::to_string(j + 1))->SwatchColor,
                  SwatchColorOfLevels(p.DpiStages[j].Color)) << j;
    EXPECT_EQ(buttons.FindControl("BreathLightColor")->SwatchColor, SwatchColorOfLevels(p.DpiStages[1].Color));
    EXPECT_TRUE(dpi.GetControlChecked("BreathLightFunc"));

    config.DpiIndicator = 0;
    window->RefreshPages();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dpi.FindControl("DPIColor" + std::to_string(i + 1))->SwatchColor,
                  SwatchColorOfLevels(store.Profiles[i].LightColor)) << i;
    // Swatch 6 keeps the stage colour it showed.
    EXPECT_EQ(dpi.FindControl("DPIColor6")->SwatchColor, SwatchColorOfLevels(p.DpiStages[5].Color));
    EXPECT_EQ(buttons.FindControl("BreathLightColor")->SwatchColor, SwatchColorOfLevels(p.LightColor));
    EXPECT_EQ(dpi.FindControl("BreathLightColor")->SwatchColor, SwatchColorOfLevels(p.LightColor));
    EXPECT_FALSE(dpi.GetControlChecked("BreathLightFunc"));
}

}  // namespace
}  // namespace quelvard::testing
