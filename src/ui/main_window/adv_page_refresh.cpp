// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/adv_page_refresh.h"

#include "profiles/profile_ranges.h"

namespace quelvard {

// Values in between truncate toward zero: speed 15 gives 5 / 2 = 2, speed 3 gives -7 / 2 = -3. Odd
// speeds do not come back: speed 15 shows position 2, which stores 14.
int PointerSpeedPosition(int speed) {
    if (speed <= 1) return -5;
    if (speed >= 20) return 5;
    return (speed - 10) / 2;  // truncated toward zero
}

int PointerSpeedOfPosition(int position) {
    if (position <= -5) return 1;
    if (position >= 5) return 20;
    return 2 * position + 10;
}

// Integer division rounds down: 550 ms gives 350 / 70 = 5, and 580 ms also gives 5, which stores
// 550.
int DoubleClickPosition(int milliseconds) {
    if (milliseconds <= 200) return 0;
    if (milliseconds >= 900) return 10;
    return (milliseconds - 200) / 70;
}

int DoubleClickTimeOfPosition(int position) {
    if (position <= 0) return 200;
    if (position >= 10) return 900;
    return 70 * position + 200;
}

void RefreshReportRate(TSkin* advPage, const TProfile& profile) {
    if (advPage == nullptr) return;
    const char* radio = "500Hz";
    // The rate the mouse is sent: any other stored value is 500 Hz.
    switch (ClampToDeviceRanges(profile).ReportRate) {
    case 1: radio = "125Hz"; break;
    case 2: radio = "250Hz"; break;
    case 8: radio = "1000Hz"; break;
    default: break;
    }
    advPage->SetControlChecked(radio, true);
}

void RefreshAdvancedPage(TSkin* advPage, const TProfile& profile) {
    if (advPage == nullptr) return;
    advPage->SetControlChecked("Enhance pointer precision", profile.EnhancePointerPrecision != 0);
    const int speed = PointerSpeedPosition(profile.PointerSpeed);
    advPage->SetSpinValue("Spin Pointer Speed", speed, u"");
    advPage->SetSliderValue("Slider Pointer Speed", speed);
    const int doubleClick = DoubleClickPosition(profile.DoubleClickTime);
    advPage->SetSpinValue("Spin Double Click Speed", doubleClick, u"");
    advPage->SetSliderValue("Slider Double Click Speed", doubleClick);
    // Only a stored 1 selects the one-page radio; any other value selects the lines radio.
    advPage->SetControlChecked(profile.ScrollOnePage == 1 ? "Radio one page" : "Radio scrollspeed_ON_OFF", true);
    // Scroll lines and trails go to the controls as stored, matching how ControlEvent stores them.
    advPage->SetSpinValue("Spin scroll speed", profile.ScrollLines, u"");
    advPage->SetSliderValue("Scroll speed", profile.ScrollLines);
    advPage->SetControlChecked("Display Pointer Trails", profile.PointerTrailsOn != 0);
    advPage->SetSliderValue("Slider Pointer Visibility", profile.PointerTrails);
}

}  // namespace quelvard
