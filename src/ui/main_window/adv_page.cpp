// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/adv_page.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/main_window/adv_page_refresh.h"
#include "ui/main_window/control_names.h"

namespace quelvard {

namespace {

// A report-rate radio's control name and the code stored for it in the profile.
struct ReportRateRadio {
    std::string_view Name;
    std::uint8_t Code;
};

// The codes are 1, 2, 4 and 8; RefreshReportRate maps them back to the same names.
constexpr std::array<ReportRateRadio, 4> kReportRateRadios{{
    {"125Hz", 1},
    {"250Hz", 2},
    {"500Hz", 4},
    {"1000Hz", 8},
}};

// The profile keeps its switches as 0 or 1.
std::uint8_t Flag(bool on) { return on ? 1 : 0; }

}  // namespace

// Every edit changes the current profile in memory only. The radio names are tested first and
// return on a match.
void AdvPage::ControlEvent(TSkin& skin, TSkinButton& control) {
    TProfile& p = ctx_.Store.Current();
    const std::string_view name = control.Name;
    for (const ReportRateRadio& radio : kReportRateRadios) {
        if (name == radio.Name) {
            p.ReportRate = radio.Code;
            return;
        }
    }
    if (name == "Enhance pointer precision") {
        p.EnhancePointerPrecision = Flag(control.Checked);
    } else if (name == "Slider Pointer Speed") {
        // The slider's position, -5 ... 5, is turned into a speed: position 2 gives 14. The twin
        // spin gets the position, not the speed.
        p.PointerSpeed = PointerSpeedOfPosition(control.SliderValue);
        skin.SetSpinValue("Spin Pointer Speed", control.SliderValue, u"");
    } else if (name == "Spin Pointer Speed") {
        p.PointerSpeed = PointerSpeedOfPosition(control.SpinValue);
        skin.SetSliderValue("Slider Pointer Speed", control.SpinValue);
    } else if (name == "Spin Double Click Speed") {
        // Position 0 ... 10 becomes 200 ... 900 ms: position 5 gives 550.
        p.DoubleClickTime = DoubleClickTimeOfPosition(control.SpinValue);
        skin.SetSliderValue("Slider Double Click Speed", control.SpinValue);
    } else if (name == "Slider Double Click Speed") {
        p.DoubleClickTime = DoubleClickTimeOfPosition(control.SliderValue);
        skin.SetSpinValue("Spin Double Click Speed", control.SliderValue, u"");
    } else if (name == "Radio one page" || name == "Radio scrollspeed_ON_OFF") {
        // Both radios set one flag, read from "Radio one page" whichever was clicked: 1 means one
        // page per notch.
        p.ScrollOnePage = Flag(skin.GetControlChecked("Radio one page"));
    } else if (name == "Scroll speed") {
        // Scroll lines are stored as the control's value, with no conversion.
        p.ScrollLines = control.SliderValue;
        skin.SetSpinValue("Spin scroll speed", control.SliderValue, u"");
    } else if (name == "Spin scroll speed") {
        p.ScrollLines = control.SpinValue;
        skin.SetSliderValue("Scroll speed", control.SpinValue);
    } else if (name == "Slider Pointer Visibility") {
        p.PointerTrails = control.SliderValue;
    } else if (name == "Display Pointer Trails") {
        p.PointerTrailsOn = Flag(control.Checked);
    }
}

// Both refreshes do nothing for a null page.
void AdvPage::Refresh() {
    TSkin* page = ctx_.Skins.Page(kAdvPage);
    RefreshReportRate(page, ctx_.Store.Current());
    RefreshAdvancedPage(page, ctx_.Store.Current());
}

}  // namespace quelvard
