// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/skin_inventory.h"

#include <array>

namespace quelvard {
namespace {

using Names = std::string_view;

// ---- main window frame -------------------------------------------------------------
constexpr Names kProfileTabs[] = {"Profile1", "Profile2", "Profile3", "Profile4", "Profile5"};
// The page tabs are also listed in kFrameRequired; a name must be spelled the same in both places
// and in the skin file.
constexpr Names kPageTabs[] = {"Home Page", "Button Page", "ADV Page", "DPI Page"};

// The names a frame skin file must contain.
constexpr Names kFrameRequired[] = {
    "Page position",
    "Home Page", "Button Page", "ADV Page", "DPI Page",
    "Language", "Version", "Battery", "BatteryImage",
    "BUTTON_MIN", "BUTTON_EXIT", "WWW", "Help",
    "Profile1", "Profile2", "Profile3", "Profile4", "Profile5",
    "Profile 1 name", "Profile 2 name", "Profile 3 name", "Profile 4 name", "Profile 5 name",
    "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_APPLY", "Save", "Load",
};
// The common commands exist on the frame and on the Home, Button and ADV pages; a skin
// places each where it suits (this set: Reset and Reset All on the ADV page).
constexpr Names kCommonOptional[] = {
    "Profile1", "Profile2", "Profile3", "Profile4", "Profile5",
    "Profile 1 name", "Profile 2 name", "Profile 3 name", "Profile 4 name", "Profile 5 name",
    "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_APPLY", "Save", "Load", "Reset", "Reset All",
};
// The ADV page's button that opens the rules of a profile per application.
constexpr Names kAdvOptional[] = {
    "Profile1", "Profile2", "Profile3", "Profile4", "Profile5",
    "Profile 1 name", "Profile 2 name", "Profile 3 name", "Profile 4 name", "Profile 5 name",
    "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_APPLY", "Save", "Load", "Reset", "Reset All", "App Rules",
};
// Reset and Reset All may sit on the frame as well as on a page.
constexpr Names kFrameOptional[] = {"Reset", "Reset All"};
// Each group is one set of radio buttons with a single checked member: the frame has two, the
// profile tabs and the page tabs.
constexpr SkinRadioGroup kFrameGroups[] = {{kProfileTabs}, {kPageTabs}};
// The Home and Button pages have only the profile tabs as radio buttons.
constexpr SkinRadioGroup kProfileGroup[] = {{kProfileTabs}};

// ---- Button page ---------------------------------------------------------------------
constexpr Names kButtonRequired[] = {
    "Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7",
    "Btn8", "Btn9", "Btn10", "Btn11", "Btn12", "Btn13",
    "BtnExt1", "BtnExt2", "BtnExt3", "BtnExt4", "BtnExt5", "BtnExt6", "BtnExt7",
    "BtnExt8", "BtnExt9", "BtnExt10", "BtnExt11", "BtnExt12", "BtnExt13",
    "MouseImage", "Macro Edit", "BreathLightColor",
};

// ---- ADV page ------------------------------------------------------------------------
constexpr Names kReportRates[] = {"125Hz", "250Hz", "500Hz", "1000Hz"};
// The two scroll modes form one radio group on the ADV page.
constexpr Names kScrollModes[] = {"Radio scrollspeed_ON_OFF", "Radio one page"};
// Reset and Reset All are required here even though kAdvOptional lists them as well.
constexpr Names kAdvRequired[] = {
    "125Hz", "250Hz", "500Hz", "1000Hz",
    "ReportRateCaption", "Lower Power", "Moderate Power", "High Power",
    "Enhance pointer precision",
    "Spin Pointer Speed", "Slider Pointer Speed",
    "EnhancePointCaption", "PointSpeedCaption",
    "Spin Double Click Speed", "Slider Double Click Speed", "DoubleClickSpeedCaption",
    "Spin scroll speed", "Scroll speed",
    "Radio scrollspeed_ON_OFF", "Radio one page",
    "ScrollSpeedCaption", "RadioOnePageCaption",
    "Slider Pointer Visibility", "Display Pointer Trails",
    "PointVisibilityCaption", "DisplayPointTrailsCaption", "ResetCaption", "ResetCaption1",
    "Reset", "Reset All",
};
// The ADV page has three radio groups: profile tabs, report rates and scroll modes.
constexpr SkinRadioGroup kAdvGroups[] = {{kProfileTabs}, {kReportRates}, {kScrollModes}};

// ---- DPI page ------------------------------------------------------------------------
constexpr Names kDpiModes[] = {"Mode1", "Mode2", "Mode3", "Mode4", "Mode5", "Mode6"};
// The light modes, the light levels and the breath speeds each form one DPI page radio group.
constexpr Names kLightModes[] = {"Standard Mode", "Breath Mode"};
constexpr Names kLightLevels[] = {"LightLv0", "LightLv1", "LightLv2", "LightLv3"};
constexpr Names kBreathSpeeds[] = {"BreathSpeed0", "BreathSpeed1", "BreathSpeed2", "BreathSpeed3"};
// Names must match the skin file exactly, so unusual spellings here are kept as they are.
constexpr Names kDpiRequired[] = {
    "DPICheck1", "DPICheck2", "DPICheck3", "DPICheck4", "DPICheck5", "DPICheck6",
    "Mode1", "Mode2", "Mode3", "Mode4", "Mode5", "Mode6",
    "DPIModeCaption",
    "DPI1", "DPI2", "DPI3", "DPI4", "DPI5", "DPI6",
    "DPIColor1", "DPIColor2", "DPIColor3", "DPIColor4", "DPIColor5", "DPIColor6",
    "BreathLightFunc", "BreathLightColor", "BreathLighFuncCaption", "DPIColorCaption",
    "DPIColorMode1", "DPIColorMode2", "DPIColorMode3", "DPIColorMode4", "DPIColorMode5",
    "Standard Mode", "Breath Mode",
    "Light", "LightLv0", "LightLv1", "LightLv2", "LightLv3", "BrightnessCaption",
    "Breath Speed", "BreathSpeed0", "BreathSpeed1", "BreathSpeed2", "BreathSpeed3",
    "BreathingCaption",
};
// The DPICheck controls belong to no group, so each one stays an independent check box.
constexpr SkinRadioGroup kDpiGroups[] = {
    {kDpiModes}, {kLightModes}, {kLightLevels}, {kBreathSpeeds}};

// ---- message box -----------------------------------------------------------------------
constexpr Names kMessageRequired[] = {
    "Caption Title", "Caption Message", "Caption Message1",
    "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT",
};
// The message box needs BUTTON_OK and may add BUTTON_OK1.
constexpr Names kMessageOptional[] = {"BUTTON_OK1"};
// The hint reverses that: BUTTON_OK1 is required and BUTTON_OK with BUTTON_CANCEL are optional.
constexpr Names kHintRequired[] = {
    "Caption Title", "Caption Message", "Caption Message1", "BUTTON_OK1", "BUTTON_EXIT",
};
constexpr Names kHintOptional[] = {"BUTTON_OK", "BUTTON_CANCEL"};

// ---- assignment dialogs ------------------------------------------------------------------
// Every dialog confirms with "OK" or "BUTTON_OK" and cancels with "Cancel",
// "BUTTON_CANCEL", "Exit" or "BUTTON_EXIT"; a skin needs one of each.
constexpr Names kDialogOptional[] = {"OK", "Cancel", "Exit"};
// The combination dialog lists its modifier choices by name.
constexpr Names kComboRequired[] = {
    "Caption Title", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT",
    "None", "Ctrl", "Shift", "Alt", "Win+", "Single Key", "Caption Single Key",
};
// The fire button dialog requires "Btn Caption", while the keyboard dialog below requires "Caption
// Single Key" and leaves "Btn Caption" optional.
constexpr Names kFireRequired[] = {
    "Caption Title", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT",
    "btn", "speed", "times", "Btn Caption", "Repeat Caption", "Repeat Hint Caption",
};
constexpr Names kKeyboardRequired[] = {
    "Caption Title", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT",
    "btn", "speed", "times", "Caption Single Key", "Repeat Caption", "Repeat Hint Caption",
};
// Besides the shared dialog alternatives, "Btn Caption" is optional here.
constexpr Names kKeyboardOptional[] = {"OK", "Cancel", "Exit", "Btn Caption"};
// The macro manager's required controls, covering its lists, its edit field and its record, delay
// and loop switches.
constexpr Names kManagerRequired[] = {
    "Caption Title", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT",
    "BUTTON_New", "BUTTON_Delete", "BUTTON_Start_Record",
    "BUTTON_Delay_ON_OFF", "BUTTON_LoopTimes_ON_OFF",
    "BUTTON_List_MacroName", "BUTTON_List_key_sequence", "Edit_Times",
    "Caption Macro Select", "Caption Key Sequence", "Repeat Caption",
};
// "repeat2" is optional in the manager but required in the macro selection dialog.
constexpr Names kManagerOptional[] = {"OK", "Cancel", "Exit", "repeat2"};
// The three repeat modes form the macro selection dialog's one radio group.
constexpr Names kRepeatModes[] = {"repeat1", "repeat2", "repeat3"};
constexpr Names kSelectRequired[] = {
    "Caption Title", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT",
    "Macro", "repeat1", "repeat2", "repeat3", "Caption Macro Select", "Repeat Caption",
};
// The macro selection dialog's one radio group.
constexpr SkinRadioGroup kSelectGroups[] = {{kRepeatModes}};

// ---- the rules of a profile per application ------------------------------------------------
constexpr Names kAppRulesRequired[] = {
    "Caption Title", "BUTTON_EXIT", "BUTTON_CANCEL", "Caption Route", "Caption Rules", "BUTTON_List_Rules",
    "BUTTON_Remove", "Caption Recent", "BUTTON_List_Recent", "Caption Profile", "AppProfile1", "AppProfile2",
    "AppProfile3", "AppProfile4", "AppProfile5", "BUTTON_Add", "BUTTON_Switching", "Caption Switching",
    "Caption Problems",
};
// The five profile choices of the rules dialog form one radio group.
constexpr Names kAppRuleProfiles[] = {"AppProfile1", "AppProfile2", "AppProfile3", "AppProfile4", "AppProfile5"};
// The rules dialog's one radio group.
constexpr SkinRadioGroup kAppRulesGroups[] = {{kAppRuleProfiles}};

// One entry per skin file: file name, required names, optional names and radio groups, where {} is
// an empty list; the Home page file requires nothing.
constexpr SkinFileInventory kInventory[] = {
    {"skin_config.ini", kFrameRequired, kFrameOptional, kFrameGroups},
    {"skin_home_control.ini", {}, kCommonOptional, kProfileGroup},
    {"skin_button_control.ini", kButtonRequired, kCommonOptional, kProfileGroup},
    {"skin_adv_control.ini", kAdvRequired, kAdvOptional, kAdvGroups},
    {"skin_dpi_control.ini", kDpiRequired, {}, kDpiGroups},
    {"skin_message.ini", kMessageRequired, kMessageOptional, {}},
    {"skin_message_hint.ini", kHintRequired, kHintOptional, {}},
    {"skin_macro_manager.ini", kManagerRequired, kManagerOptional, {}},
    {"skin_combo.ini", kComboRequired, kDialogOptional, {}},
    {"skin_fire_button.ini", kFireRequired, kDialogOptional, {}},
    {"skin_keyboard.ini", kKeyboardRequired, kKeyboardOptional, {}},
    {"skin_select_macro.ini", kSelectRequired, kDialogOptional, kSelectGroups},
    {"skin_app_rules.ini", kAppRulesRequired, {}, kAppRulesGroups},
};

// Pictures every skin must supply under these exact names; the subfolder paths use a backslash
// separator as written.
constexpr Names kFixedPictures[] = {
    "scroll_arrow_down.bmp",
    "BatteryStateNone.bmp",
    "BatteryState0.bmp", "BatteryState1.bmp", "BatteryState2.bmp", "BatteryState3.bmp",
    "BatteryState4.bmp", "BatteryState5.bmp", "BatteryState6.bmp",
    "MouseImage\\MouseImage0.jpg", "MouseImage\\MouseImage1.jpg",
    "MouseImage\\MouseImage2.jpg", "MouseImage\\MouseImage3.jpg",
    "MouseImage\\MouseImage4.jpg", "MouseImage\\MouseImage5.jpg",
    "MouseImage\\MouseImage6.jpg", "MouseImage\\MouseImage7.jpg",
    "MouseImage\\MouseImage8.jpg", "MouseImage\\MouseImage9.jpg",
    "MouseImage\\MouseImage10.jpg", "MouseImage\\MouseImage11.jpg",
    "MouseImage\\MouseImage12.jpg", "MouseImage\\MouseImage13.jpg",
};

// The icon files the application loads.
constexpr Names kIcons[] = {"Icon.ico", "IconUnplug.ico"};

}  // namespace

// The whole table, in declaration order.
std::span<const SkinFileInventory> SkinInventory() { return kInventory; }

// Compares exact, case-sensitive file names; the result points into static storage and is null for
// a file that is not listed.
const SkinFileInventory* FindSkinInventory(std::string_view file) {
    for (const SkinFileInventory& entry : kInventory) {
        if (entry.file == file) return &entry;
    }
    return nullptr;
}

// The fixed picture names, in the order listed above.
std::span<const std::string_view> FixedSkinPictures() { return kFixedPictures; }

// The two icon file names.
std::span<const std::string_view> ApplicationIcons() { return kIcons; }

}  // namespace quelvard
