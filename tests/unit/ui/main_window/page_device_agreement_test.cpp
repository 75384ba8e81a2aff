// SPDX-License-Identifier: GPL-3.0-or-later
// A profile read from a file with device fields out of range: after Load the DPI and ADV
// pages show exactly what Apply then writes into the mouse. What the mouse holds is read
// back from the virtual receiver's firmware model and compared with the controls.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "main_window_fixture.h"
#include "ui/main_window/dpi_page_refresh.h"

namespace quelvard::testing {
namespace {

// The mouse's codes, written out here rather than taken from the device library, so that
// a wrong table there is caught instead of shared.
constexpr std::array<int, 6> kDpiCodes = {5, 4, 0, 1, 2, 3};
constexpr std::array<int, 4> kLightCodes = {0, 1, 2, 4};
constexpr std::array<int, 4> kSpeedCodes = {0, 0x10, 0x20, 0x40};
constexpr std::array<std::pair<const char*, int>, 4> kRateRadios = {
    {{"125Hz", 1}, {"250Hz", 2}, {"500Hz", 4}, {"1000Hz", 8}}};

struct OutOfRangeCase {
    const char* what;
    int dpiIndicator;
    std::function<void(TProfile&)> damage;
};

void SetColor(std::uint8_t (&levels)[3], int r, int g, int b) {
    levels[0] = static_cast<std::uint8_t>(r);
    levels[1] = static_cast<std::uint8_t>(g);
    levels[2] = static_cast<std::uint8_t>(b);
}

// The one radio of a group that is checked, or -1 when none or more than one is.
int CheckedOf(TSkin& page, const std::string& prefix, int first, int count) {
    int found = -1;
    for (int i = first; i < first + count; ++i) {
        if (!page.GetControlChecked(prefix + std::to_string(i))) continue;
        if (found >= 0) return -1;
        found = i;
    }
    return found;
}

TColor SwatchOf(const ReceiverFirmware::DpiStage& stage) {
    const std::uint8_t levels[3] = {stage.Red, stage.Green, stage.Blue};
    return SwatchColorOfLevels(levels);
}

class PageDeviceAgreementTest : public MainWindowTest {
protected:
    // A profile in range whose every device field differs from what the cases give, shown
    // first, so that a control left as it was is caught.
    static TProfile Previous() {
        TProfile p = FactoryProfile(0);
        p.ReportRate = 1;
        p.DpiStage = 0;
        p.BreathMode = 0;
        p.BreathSpeed = 1;
        p.LightLevel = 0;
        SetColor(p.LightColor, 1, 1, 1);
        for (TDpiStage& s : p.DpiStages) {
            s.DpiIndex = 0;
            SetColor(s.Color, 2, 2, 2);
        }
        return p;
    }

    // Writes damaged as a profile file (with a valid check sum) and loads it over Previous.
    void LoadDamaged(const TProfile& damaged) {
        const std::filesystem::path file = dir.path() / "damaged.pro";
        store.Current() = damaged;
        ASSERT_TRUE(store.ExportProfile(file).Ok());
        store.Current() = Previous();
        window->RefreshPages();
        dialogs.importChoice = file;
        Click(kAdvPage, "Load");
    }

    void ExpectPagesShowTheMouse() {
        const ReceiverFirmware& mouse = receiver->Firmware();
        TSkin& dpi = Surface(kDpiPage);
        TSkin& adv = Surface(kAdvPage);
        TSkin& buttons = Surface(kButtonPage);

        const int active = CheckedOf(dpi, "Mode", 1, 6);
        ASSERT_GT(active, 0) << "one stage radio checked";
        EXPECT_EQ(active - 1, mouse.ActiveStage());
        for (int j = 0; j < 6; ++j) {
            SCOPED_TRACE("stage " + std::to_string(j + 1));
            const TSkinButton* spin = dpi.FindControl("DPI" + std::to_string(j + 1));
            ASSERT_GE(spin->SpinValue, 0);
            ASSERT_LE(spin->SpinValue, 5);
            EXPECT_EQ(kDpiCodes[static_cast<std::size_t>(spin->SpinValue)], mouse.Stages()[j].DpiCode);
            EXPECT_EQ(Utf16ToUtf8(spin->Caption), std::to_string(DpiValues[spin->SpinValue]));
            if (config.DpiIndicator > 0) {
                EXPECT_EQ(dpi.FindControl("DPIColor" + std::to_string(j + 1))->SwatchColor, SwatchOf(mouse.Stages()[j]));
            }
        }
        // The light colour swatches show the colour the mouse lights in the active stage.
        const TColor lit = SwatchOf(mouse.Stages()[static_cast<std::size_t>(mouse.ActiveStage())]);
        EXPECT_EQ(dpi.FindControl("BreathLightColor")->SwatchColor, lit);
        EXPECT_EQ(buttons.FindControl("BreathLightColor")->SwatchColor, lit);
        if (config.DpiIndicator == 0) {
            EXPECT_EQ(dpi.FindControl("DPIColor" + std::to_string(store.CurrentProfileIndex + 1))->SwatchColor, lit);
        }

        int rate = -1;
        for (const auto& [radio, value] : kRateRadios)
            if (adv.GetControlChecked(radio)) rate = value;
        EXPECT_EQ(rate, mouse.DeviceSettings().ReportRate);

        const int light = dpi.FindControl("Light")->SliderValue, speed = dpi.FindControl("Breath Speed")->SliderValue;
        ASSERT_GE(light, 0);
        ASSERT_LE(light, 3);
        ASSERT_GE(speed, 0);
        ASSERT_LE(speed, 3);
        EXPECT_EQ(CheckedOf(dpi, "LightLv", 0, 4), light);
        EXPECT_EQ(CheckedOf(dpi, "BreathSpeed", 0, 4), speed);
        const bool breathing = dpi.GetControlChecked("Breath Mode");
        EXPECT_NE(breathing, dpi.GetControlChecked("Standard Mode"));
        const int lightCode = mouse.DeviceSettings().Light & 0x07;
        if (breathing && speed != 0) {
            EXPECT_EQ(lightCode, kLightCodes[3]);
            EXPECT_EQ(mouse.DeviceSettings().Speed, kSpeedCodes[static_cast<std::size_t>(speed)]);
        } else {
            EXPECT_EQ(lightCode, kLightCodes[static_cast<std::size_t>(light)]);
            EXPECT_EQ(mouse.DeviceSettings().Speed, 0);
        }
    }
};

TEST_F(PageDeviceAgreementTest, OutOfRangeFieldsShowAsTheMouseGetsThem) {
    const OutOfRangeCase cases[] = {
        {"DpiIndex above 5", 1, [](TProfile& p) {
             p.DpiStages[1].DpiIndex = 6;
             p.DpiStages[4].DpiIndex = 255;
         }},
        {"active stage 6, indicator on", 1, [](TProfile& p) {
             p.DpiStage = 6;
             SetColor(p.DpiStages[5].Color, 9, 0, 4);
         }},
        {"active stage 200, indicator off", 0, [](TProfile& p) { p.DpiStage = 200; }},
        {"breath mode 2 at speed 2", 0, [](TProfile& p) {
             p.BreathMode = 2;
             p.BreathSpeed = 2;
         }},
        {"breath mode 7 at speed 0", 0, [](TProfile& p) {
             p.BreathMode = 7;
             p.BreathSpeed = 0;
             p.LightLevel = 1;
         }},
        {"brightness 4, standard", 0, [](TProfile& p) {
             p.BreathMode = 0;
             p.LightLevel = 4;
         }},
        {"speed 9, breathing", 0, [](TProfile& p) {
             p.BreathMode = 1;
             p.BreathSpeed = 9;
         }},
        {"report rate 3", 0, [](TProfile& p) { p.ReportRate = 3; }},
        {"report rate 0", 0, [](TProfile& p) { p.ReportRate = 0; }},
        {"report rate 16", 0, [](TProfile& p) { p.ReportRate = 16; }},
        {"colour levels above 9, indicator on", 1, [](TProfile& p) {
             p.DpiStage = 3;
             SetColor(p.DpiStages[3].Color, 10, 0, 255);
             SetColor(p.DpiStages[0].Color, 12, 12, 12);
         }},
        {"light colour above 9, indicator off", 0, [](TProfile& p) { SetColor(p.LightColor, 0, 200, 9); }},
        {"every device byte 0xFF", 1, [](TProfile& p) {
             p.ReportRate = p.DpiStage = p.BreathMode = p.BreathSpeed = p.LightLevel = p.MotionWakeup = 0xFF;
             SetColor(p.LightColor, 0xFF, 0xFF, 0xFF);
             for (TDpiStage& s : p.DpiStages) {
                 s.DpiIndex = 0xFF;
                 SetColor(s.Color, 0xFF, 0xFF, 0xFF);
             }
         }},
    };
    Build();
    for (const OutOfRangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        config.DpiIndicator = c.dpiIndicator;
        TProfile damaged = FactoryProfile(0);
        c.damage(damaged);
        LoadDamaged(damaged);
        const int syncsBefore = syncs;
        Click(kAdvPage, "BUTTON_APPLY");
        ASSERT_EQ(syncs, syncsBefore + 1);
        ASSERT_TRUE(link->Sync.LastSyncSucceeded());
        EXPECT_TRUE(receiver->Firmware().Log().empty());
        ExpectPagesShowTheMouse();
    }
}

}  // namespace
}  // namespace quelvard::testing
