// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/control_setup.h"

#include <array>

#include "profiles/profile_record.h"
#include "ui/main_window/control_names.h"

namespace quelvard {
namespace {

// The Btn captions start this far right of the button's left edge.
constexpr int kButtonTextInset = 22;

// A "label": drawn with its text but never reacting.
void Label(TSkin& skin, std::string_view name, int align) {
    // The control is passed as disabled, with size 8 white text and an empty caption; together
    // with the Label role it never reacts.
    skin.SetControlText(name, u"", align, 8, kCaptionWhite, true, false, TRect{});
    skin.SetControlRole(name, SkinControlRole::Label);
}

void Text(TSkin& skin, std::string_view name, int align, int size, bool disabled) {
    skin.SetControlText(name, u"", align, size, kCaptionWhite, disabled, false, TRect{});
}

// Every listed control gets the same radio group number.
void Group(TSkin& skin, std::initializer_list<const char*> names, int group) {
    for (const char* name : names) skin.SetControlGroup(name, group);
}

// Widens each byte to one UTF-16 unit; it is used only for digit strings from std::to_string,
// where each byte is one character.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

void DeactivateControl(TSkin& skin, std::string_view name) {
    // A name the skin does not define is ignored.
    if (TSkinButton* c = skin.FindControl(name)) c->Live = false;
}

// group is read and advanced: the frame starts at 0, so its profile tabs are group 0 and its page
// tabs, added by SetupFrame, group 1.
void SetupCommonControls(TSkin& skin, int& group) {
    // The five profile name labels are disabled and made labels, so they show text but take no
    // clicks.
    skin.SetControlsEnabled(kProfileNameLabels.data(), static_cast<int>(kProfileNameLabels.size()), false);
    for (const char* name : kProfileNameLabels) skin.SetControlRole(name, SkinControlRole::Label);
    skin.SetControlsGroup(kProfileTabs.data(), static_cast<int>(kProfileTabs.size()), group);
    ++group;
    // The common command buttons and the profile tabs get centred, enabled, size 8 text.
    for (const char* name : {"BUTTON_OK", "BUTTON_CANCEL", "BUTTON_APPLY", "Save", "Load", "Reset", "Reset All"})
        Text(skin, name, kAlignCentre, 8, false);
    for (const char* name : kProfileTabs) Text(skin, name, kAlignCentre, 8, false);
}

void SetupButtonPage(TSkin& page, const std::string& skinPath) {
    // Each page numbers its groups from 0, so profile tabs are group 0 on every page that calls
    // SetupCommonControls.
    int group = 0;
    SetupCommonControls(page, group);
    for (int j = 1; j <= kButtonCount; ++j) {
        TSkinButton* button = page.FindControl(Numbered("Btn", j));
        // Buttons the skin file lacks are skipped, so a skin may define fewer than kButtonCount.
        if (button == nullptr) continue;
        TRect textRect = button->Area.Rect;
        textRect.left += kButtonTextInset;
        // The text rectangle is the button's own rectangle with its left edge moved by
        // kButtonTextInset, left aligned.
        page.SetControlText(button, u"", kAlignLeft, 8, kCaptionWhite, false, false, textRect);
        // Each BtnN is linked with the area of BtnExtN of the same number.
        page.LinkControlArea(button->Name, Numbered("BtnExt", j));
    }
    if (TSkinButton* mouseImage = page.FindControl("MouseImage")) {
        // The mouse picture control itself stops reacting; its rectangle is reused for the
        // buttons' pictures.
        mouseImage->Live = false;
        const TRect rect = mouseImage->Area.Rect;
        const std::string folder = skinPath + "MouseImage/";
        for (int j = 1; j <= kButtonCount; ++j) {
            const std::string picture = "MouseImage" + std::to_string(j) + ".jpg";
            // Each BtnN gets, from skinPath + "MouseImage/", the shared MouseImage0.jpg and twice
            // its own picture, e.g. Btn3 gets MouseImage3.jpg, all drawn in the MouseImage
            // rectangle.
            page.SetStatePictures(Numbered("Btn", j), folder, "MouseImage0.jpg", picture, picture, rect, "");
        }
    }
    Text(page, "Macro Edit", kAlignCentre, 8, false);
    page.SetControlSwatch("BreathLightColor");
}

void SetupAdvPage(TSkin& page) {
    int group = 0;
    SetupCommonControls(page, group);
    // After the profile tabs took group 0, the four report rates become group 1 and the scroll
    // radios below group 2.
    Group(page, {"125Hz", "250Hz", "500Hz", "1000Hz"}, group++);
    for (const char* name : {"ReportRateCaption", "Lower Power", "Moderate Power", "High Power"})
        Label(page, name, kAlignLeft);
    // Given group -1, as are the DPICheck boxes, BreathLightFunc and "Display Pointer Trails".
    page.SetControlGroup("Enhance pointer precision", -1);
    Text(page, kAppRulesControl, kAlignCentre, 8, false);  // its caption is the switching texts'
    // The pointer speed spin and slider share the range -5..5 and the start value 0.
    page.SetSpin("Spin Pointer Speed", -5, 5, 0, true, u"");
    page.SetSlider("Slider Pointer Speed", -5, 5, 0, false);
    Label(page, "EnhancePointCaption", kAlignLeft);
    Label(page, "PointSpeedCaption", kAlignLeft);
    page.SetSpin("Spin Double Click Speed", 0, 10, 0, true, u"");
    page.SetSlider("Slider Double Click Speed", 0, 10, 0, true);
    Label(page, "DoubleClickSpeedCaption", kAlignLeft);
    // Scroll speed runs 1..10 from 3, on both spin and slider.
    page.SetSpin("Spin scroll speed", 1, 10, 3, true, u"");
    page.SetSlider("Scroll speed", 1, 10, 3, false);
    Group(page, {"Radio scrollspeed_ON_OFF", "Radio one page"}, group++);
    Label(page, "ScrollSpeedCaption", kAlignLeft);
    Label(page, "RadioOnePageCaption", kAlignLeft);
    // Pointer visibility runs 1..6 and starts at 6.
    page.SetSlider("Slider Pointer Visibility", 1, 6, 6, false);
    page.SetControlGroup("Display Pointer Trails", -1);
    for (const char* name : {"PointVisibilityCaption", "DisplayPointTrailsCaption", "ResetCaption"})
        Label(page, name, kAlignLeft);
    Label(page, "ResetCaption1", kAlignRight);
}

void SetupDpiPage(TSkin& page) {
    // The DPI page does not call SetupCommonControls, so its groups are fixed: stage radios 0,
    // light modes 1, light levels 2, breath speeds 3.
    for (int j = 1; j <= kDpiStageCount; ++j) page.SetControlGroup(Numbered("DPICheck", j), -1);
    for (int j = 1; j <= kDpiStageCount; ++j) {
        const std::string mode = Numbered("Mode", j);
        page.SetControlGroup(mode, 0);
        // Stage radio ModeJ shows the DPI value DpiValues[J - 1] as its caption, e.g. Mode1 shows
        // DpiValues[0].
        page.SetControlText(mode, Ascii(std::to_string(DpiValues[j - 1])), kAlignCentre, 8, kCaptionWhite, false,
                            false, TRect{});
    }
    Label(page, "DPIModeCaption", kAlignRight);
    for (int j = 1; j <= kDpiStageCount; ++j) {
        const std::string spin = Numbered("DPI", j);
        // Only the stage spins the skin defines get a range and colours.
        if (page.FindControl(spin) == nullptr) continue;
        // The spin's value is an index into DpiValues in 0..kDpiStageCount - 1, starting at the
        // stage's own index, with the matching DPI value as its caption.
        page.SetSpin(spin, 0, kDpiStageCount - 1, j - 1, false, Ascii(std::to_string(DpiValues[j - 1])));
        page.SetControlColors(spin, 0xFFFFFF, 0x1FFFFFFF, false);
    }
    for (int j = 1; j <= kDpiStageCount; ++j) page.SetControlSwatch(Numbered("DPIColor", j));
    page.SetControlGroup("BreathLightFunc", -1);
    page.SetControlSwatch("BreathLightColor");
    Label(page, "BreathLighFuncCaption", kAlignLeft);
    Label(page, "DPIColorCaption", kAlignRight);
    // Five colour mode captions, centred.
    for (int j = 1; j <= 5; ++j) Label(page, Numbered("DPIColorMode", j), kAlignCentre);
    Group(page, {"Standard Mode", "Breath Mode"}, 1);
    page.SetSlider("Light", 0, 3, 0, false);
    Group(page, {"LightLv0", "LightLv1", "LightLv2", "LightLv3"}, 2);
    Label(page, "BrightnessCaption", kAlignRight);
    page.SetSlider("Breath Speed", 0, 3, 0, false);
    Group(page, {"BreathSpeed0", "BreathSpeed1", "BreathSpeed2", "BreathSpeed3"}, 3);
    Label(page, "BreathingCaption", kAlignRight);
}

void SetupFrame(TSkin& frame, int batteryMin, int batteryMax) {
    int group = 0;
    SetupCommonControls(frame, group);
    frame.SetControlsGroup(kPageTabs.data(), static_cast<int>(kPageTabs.size()), group++);
    // The battery bar spans batteryMin..batteryMax.
    frame.SetProgress("Battery", batteryMin, batteryMax, -1, 0, true, false);
    frame.SetPictureSlot("BatteryImage");
    Text(frame, "Language", kAlignLeft, 8, false);
    // The version text is smaller (6) and disabled, then made a label.
    Text(frame, "Version", kAlignLeft, 6, true);
    frame.SetControlRole("Version", SkinControlRole::Label);
    // The page tabs are restyled with size 10 text, after SetupCommonControls styled other
    // controls at size 8.
    for (const char* tab : kPageTabs) Text(frame, tab, kAlignCentre, 10, false);
}

}  // namespace quelvard
