// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/i18n/caption_tables.h"

namespace quelvard {

namespace {

// Every text value is an index into the text tables and must lie within them. "Save" and "Cancel"
// here name menu items, separate from the skin controls of kCommon, which is why "Save" shows
// entry 43 here and 81 there.
constexpr CaptionEntry kMenuItems[] = {
    // The tray menu.
    {"Config", 5},
    {"Exit", 6},
    // The button-function menu.
    {"Macro", 7},
    {"MacroManagement", 54},
    {"MacroSelect", 55},
    {"MultiMedia", 8},
    {"MediaCenter", 22},
    {"PreviousTrack", 23},
    {"NextTrack", 24},
    {"PlayPause", 25},
    {"Stop", 26},
    {"Mute", 27},
    {"VolInc", 28},
    {"VolDec", 29},
    {"DpiCycle", 30},
    {"DpiInc", 31},
    {"DpiDec", 32},
    {"MouseBtn4B", 20},
    {"MouseBtn5F", 21},
    {"Editor", 11},
    {"Copy", 36},
    {"Cut", 37},
    {"New", 38},
    {"Open", 39},
    {"Paste", 40},
    {"Print", 41},
    {"Repeat", 42},
    {"Save", 43},
    {"SelectAll", 44},
    {"Cancel", 45},
    {"KeyCtrl", 62},
    {"KeyAlt", 63},
    {"KeyShift", 64},
    {"WindowGUI", 57},
    {"FireKey", 4},
    {"KeyDisable", 56},
    {"HotKey", 19},
    {"Window", 12},
    {"MyComputer", 46},
    {"WindowMail", 58},
    {"ACHome", 47},
    {"WindowWebSearch", 59},
    {"WindowFiles", 60},
    {"CloseWindow", 48},
    {"Search", 49},
    {"Max", 50},
    {"Min", 51},
    {"Desktop", 52},
    {"Execute", 53},
    {"MouseBtnLeft", 13},
    {"MouseBtnRight", 14},
    {"MouseBtnMid", 15},
    {"MouseBtnLDBClick", 16},
    {"KeyboardRepeat", 17},
    {"MouseBtnRepeat", 18},
};

// SetCaptions gives these to every page and to the frame through ApplyCommonCaptions. "Profile1" …
// "Profile5" are not listed because their captions are made with a number.
constexpr CaptionEntry kCommon[] = {
    {"BUTTON_OK", 85},
    {"BUTTON_CANCEL", 86},
    {"BUTTON_APPLY", 87},
    {"Save", 81},
    {"Load", 82},
    {"Reset", 83},
    {"Reset All", 84},
};

// Only the frame's skin gets these. Its "Version" caption is made apart from this table in
// ApplyLanguageCaptions.
constexpr CaptionEntry kFrame[] = {
    {"Language", 77},
    {"Home Page", 113},
    {"Button Page", 114},
    {"ADV Page", 115},
    {"DPI Page", 79},
};

constexpr CaptionEntry kButtonPage[] = {
    {"Macro Edit", 116},
};

// The names must match the ADV page skin's component names exactly. A name the skin lacks is
// skipped by SetControlCaption and is never reported.
constexpr CaptionEntry kAdvPage[] = {
    {"ReportRateCaption", 92},
    {"ScrollSpeedCaption", 90},
    {"RadioOnePageCaption", 120},
    {"DoubleClickSpeedCaption", 88},
    {"EnhancePointCaption", 91},
    {"PointSpeedCaption", 89},
    {"Lower Power", 110},
    {"Moderate Power", 111},
    {"High Power", 112},
    {"ResetCaption", 118},
    {"ResetCaption1", 119},
    {"PointVisibilityCaption", 121},
    {"DisplayPointTrailsCaption", 122},
};

// "DPIModeCaption" uses entry 93, the same index as kDpiText. The colour-mode captions that depend
// on the DPI indicator are set later by ApplyDpiColorCaptions, not here. The names are kept
// exactly as the skin spells them.
constexpr CaptionEntry kDpiPage[] = {
    {"DPIModeCaption", 93},
    {"BrightnessCaption", 96},
    {"BreathingCaption", 97},
    {"BreathLighFuncCaption", 98},
};

}  // namespace

// Each span views a static constexpr array, so it stays valid for the whole program.
std::span<const CaptionEntry> MenuItemCaptions() { return kMenuItems; }
std::span<const CaptionEntry> CommonCaptions() { return kCommon; }
std::span<const CaptionEntry> FrameCaptions() { return kFrame; }
std::span<const CaptionEntry> ButtonPageCaptions() { return kButtonPage; }
std::span<const CaptionEntry> AdvPageCaptions() { return kAdvPage; }
std::span<const CaptionEntry> DpiPageCaptions() { return kDpiPage; }

}  // namespace quelvard
