// SPDX-License-Identifier: GPL-3.0-or-later
// The captions of the main window's skinned windows and menus.
#include <gtest/gtest.h>

#include <algorithm>

#include "caption_fixture.h"
#include "skin/skin_inventory.h"
#include "ui/i18n/app_version.h"
#include "ui/i18n/caption_tables.h"
#include "ui/i18n/captions.h"

namespace quelvard {
namespace {

using namespace quelvard::testing;

// Built once and shared by the tests below.
const TextTable kEnglish = TextTableOf(TextLanguage::English);
const TextTable kTraditional = TextTableOf(TextLanguage::TraditionalChinese);

struct Expected {
    std::string control;
    std::string caption;
};

void ExpectCaptions(const TSkin& skin, const std::vector<Expected>& rows) {
    for (const Expected& row : rows)
        EXPECT_EQ(CaptionOf(skin, row.control), row.caption) << row.control;
}

// The third argument of ApplyLanguageCaptions acts as the DPI indicator, as the tests below show.
// At 0 the colour captions read "PROFILE…".
TEST(Captions, EveryWindowShowsItsEnglishCaptions) {
    MainWindowSkins w;
    ApplyLanguageCaptions(kEnglish, w.Targets(), 0);

    // The Version caption is "VERSION: " followed by the application's version.
    const std::string version = "VERSION: " + Utf16ToUtf8(ApplicationVersion());
    ExpectCaptions(*w.frame, {{"Language", "English"},
                              {"Home Page", "Home Base"},
                              {"Button Page", "Button Setting"},
                              {"ADV Page", "ADV. Setting"},
                              {"DPI Page", "DPI / LIGHT"},
                              {"Version", version},
                              {"BUTTON_MIN", ""}});
    // Btn1 is on the page but has no table entry, so its caption stays empty. BUTTON_MIN and Mode1
    // are the same.
    ExpectCaptions(*w.button, {{"Macro Edit", "Macro Setting"}, {"Btn1", ""}});
    ExpectCaptions(*w.adv, {{"ReportRateCaption", "POLLING RATE"},
                            {"ScrollSpeedCaption", "VERTICAL SCROLL SPEED (MOUSE WHEEL)"},
                            {"RadioOnePageCaption", "1 PAGE (SCROLL A FULL PAGE)"},
                            {"DoubleClickSpeedCaption", "Mouse Double Click Speed"},
                            {"EnhancePointCaption", "Enabled Mouse Acceleration / Enhance Pointer Precision"},
                            {"PointSpeedCaption", "WINDOWS: POINTER SPEED"},
                            {"Lower Power", "Lower Power"},
                            {"Moderate Power", "Moderate Power"},
                            {"High Power", "High Power"},
                            {"ResetCaption", "DRIVER RESET"},
                            {"ResetCaption1", "RESET TO FACTORY DEFAULT"},
                            {"PointVisibilityCaption", "WINDOWS: POINTER VISIBILITY"},
                            {"DisplayPointTrailsCaption", "DISPLAY POINTER TRAILS"}});
    // With indicator 0 the colour mode captions are "PROFILE1" and so on, with no blank. The
    // shared Profile buttons read "PROFILE 1".
    ExpectCaptions(*w.dpi, {{"DPIModeCaption", "DPI"},
                            {"BrightnessCaption", "BRIGHTNESS"},
                            {"BreathingCaption", "BREATHING"},
                            {"BreathLighFuncCaption", "DPI indicator"},
                            {"DPIColorCaption", "PROFILE COLOR"},
                            {"DPIColorMode1", "PROFILE1"},
                            {"Mode1", ""}});
    // The shared buttons on every window, the DPI page included.
    for (const TSkin* skin : {w.frame.get(), w.button.get(), w.adv.get(), w.dpi.get()}) {
        // Of the five profile buttons, only the first and the last are checked here.
        ExpectCaptions(*skin, {{"BUTTON_OK", "OK"},
                               {"BUTTON_CANCEL", "Cancel"},
                               {"BUTTON_APPLY", "Apply"},
                               {"Save", "Save Profile"},
                               {"Load", "Load Profile"},
                               {"Reset", "Reset"},
                               {"Reset All", "Restore All"},
                               {"Profile1", "PROFILE 1"},
                               {"Profile5", "PROFILE 5"}});
    }
}

TEST(Captions, VersionIsTheBuildsVersion) {
    // QUELVARD_PROJECT_VERSION comes from the build, so the shown version tracks the build's
    // version.
    EXPECT_EQ(Utf16ToUtf8(ApplicationVersion()), QUELVARD_PROJECT_VERSION);
    MainWindowSkins w;
    ApplyLanguageCaptions(kTraditional, w.Targets(), 0);
    // Traditional Chinese prefixes its own label to the same version string.
    EXPECT_EQ(CaptionOf(*w.frame, "Version"), std::string("版本: ") + QUELVARD_PROJECT_VERSION);
}

TEST(Captions, ChineseTabsKeepTheBlankBeforeTheNumber) {
    MainWindowSkins w;
    // Indicator 1 switches the colour captions to the DPI wording. The profile button keeps its
    // blank, "設定檔 3", while the mode caption has none, "DPI3".
    ApplyLanguageCaptions(kTraditional, w.Targets(), 1);
    ExpectCaptions(*w.frame, {{"Language", "中文(繁體)"}, {"Profile3", "設定檔 3"}, {"BUTTON_OK", "確定"}});
    ExpectCaptions(*w.dpi, {{"DPIColorCaption", "DPI顏色"}, {"DPIColorMode3", "DPI3"}});
}

// One indicator value, the colour caption it must give, and the prefix that goes before each mode
// number from 1 to 5.
struct DpiColorCase {
    int dpiIndicator;
    std::string caption;
    std::string modePrefix;
};

class DpiColorCaptions : public ::testing::TestWithParam<DpiColorCase> {};

TEST_P(DpiColorCaptions, FollowTheDpiIndicator) {
    const DpiColorCase& c = GetParam();
    test::TempDir folder;
    DrawnTexts painter;
    auto dpi = SkinWithControls(folder, kDpiPageNames, &painter);
    // Only the colour captions are applied, with no language pass first.
    ApplyDpiColorCaptions(kEnglish, dpi.get(), c.dpiIndicator);
    EXPECT_EQ(CaptionOf(*dpi, "DPIColorCaption"), c.caption);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(CaptionOf(*dpi, "DPIColorMode" + std::to_string(n)), c.modePrefix + std::to_string(n));
    // Only the colour-mode captions: the rest of the page is left alone.
    EXPECT_EQ(CaptionOf(*dpi, "DPIModeCaption"), "");
    // Both stay empty: ApplyDpiColorCaptions touched neither the DPI mode caption nor the shared
    // buttons.
    EXPECT_EQ(CaptionOf(*dpi, "Profile1"), "");
}

// Shown cases: -1 and 0 give the PROFILE wording, while 1 and 7 give the DPI wording.
INSTANTIATE_TEST_SUITE_P(Indicator, DpiColorCaptions,
                         ::testing::Values(DpiColorCase{-1, "PROFILE COLOR", "PROFILE"},
                                           DpiColorCase{0, "PROFILE COLOR", "PROFILE"},
                                           DpiColorCase{1, "DPI COLOR", "DPI"},
                                           DpiColorCase{7, "DPI COLOR", "DPI"}));

TEST(Captions, DpiColorCaptionsRedrawOnlyWhatChanges) {
    test::TempDir folder;
    DrawnTexts painter;
    auto dpi = SkinWithControls(folder, kDpiPageNames, &painter);
    ApplyDpiColorCaptions(kEnglish, dpi.get(), 0);
    // All six captions changed from empty, so each control was redrawn once.
    EXPECT_EQ(painter.drawn.size(), 6u);  // the caption and five modes, each drawn once
    painter.drawn.clear();
    ApplyDpiColorCaptions(kEnglish, dpi.get(), 0);
    // The same indicator again changes no caption, so nothing is drawn.
    EXPECT_TRUE(painter.drawn.empty());
    ApplyDpiColorCaptions(kEnglish, dpi.get(), 1);
    // Switching to indicator 1 changes all six captions, so all six are drawn again.
    EXPECT_EQ(painter.drawn.size(), 6u);
}

// Unlike the colour pass, the language pass ends with a redraw of every window, whether or not a
// caption changed.
TEST(Captions, EveryWindowIsRedrawnWholeEvenWhenNoCaptionChanged) {
    MainWindowSkins w;
    ApplyLanguageCaptions(kEnglish, w.Targets(), 0);
    for (DrawnTexts* p : {&w.framePainter, &w.buttonPainter, &w.advPainter, &w.dpiPainter})
        p->drawn.clear();
    // The second pass changes nothing, so any drawing comes only from the closing redraws.
    ApplyLanguageCaptions(kEnglish, w.Targets(), 0);
    // Nothing changed, so only the final redraw of each window draws: every caption once.
    auto count = [](const DrawnTexts& p, std::u16string_view text) {
        return std::count(p.drawn.begin(), p.drawn.end(), text);
    };
    EXPECT_EQ(count(w.framePainter, u"Home Base"), 1);
    EXPECT_EQ(count(w.buttonPainter, u"Macro Setting"), 1);
    EXPECT_EQ(count(w.advPainter, u"DRIVER RESET"), 1);
    EXPECT_EQ(count(w.dpiPainter, u"PROFILE5"), 1);
    // The DPI page draws its shared OK button too, so the common captions reached it.
    EXPECT_EQ(count(w.dpiPainter, u"OK"), 1);
}

TEST(Captions, WindowsThatWereNotBuiltAreSkipped) {
    MainWindowSkins w;
    // Only the DPI page is given. The other windows and the menus are null.
    CaptionTargets only{nullptr, nullptr, nullptr, w.dpi.get(), nullptr};
    ApplyLanguageCaptions(kEnglish, only, 1);
    EXPECT_EQ(CaptionOf(*w.dpi, "DPIColorMode2"), "DPI2");
    EXPECT_EQ(CaptionOf(*w.frame, "Language"), "");
    // The frame was skipped entirely: it got no caption and no drawing.
    EXPECT_TRUE(w.framePainter.drawn.empty());
    // Null skins are accepted by both calls. The test only requires that they return.
    ApplyCommonCaptions(kEnglish, nullptr);
    ApplyDpiColorCaptions(kEnglish, nullptr, 1);
}

// Controls missing from the skin are skipped. A control with no table entry, "Other", keeps an
// empty caption.
TEST(Captions, ASkinWithoutSomeCommonButtonsGetsTheOthers) {
    test::TempDir folder;
    DrawnTexts painter;
    auto skin = SkinWithControls(folder, {"BUTTON_OK", "Profile2", "Other"}, &painter);
    ApplyCommonCaptions(kEnglish, skin.get());
    ExpectCaptions(*skin, {{"BUTTON_OK", "OK"}, {"Profile2", "PROFILE 2"}, {"Other", ""}});
}

// Each language is applied to fresh windows, so no caption survives from the language before.
TEST(Captions, MenuItemsFollowTheTableAndLanguageItemsKeepTheirOwnNames) {
    struct Row {
        TextLanguage language;
        std::vector<Expected> items;
    };
    const std::vector<Row> rows = {
        {TextLanguage::English,
         {{"Config", "Control panel"},
          {"Exit", "Exit"},
          {"MouseBtnLeft", "Click"},
          {"Repeat", "Redo"},
          {"Cancel", "Undo"},
          {"MacroManagement", "Macro Manager"},
          {"WindowGUI", "WIN"}}},
        {TextLanguage::SimplifiedChinese,
         {{"Macro", "宏"}, {"MouseBtnLeft", "左键"}, {"KeyCtrl", "CTRL"}, {"Exit", "退出"}}},
        {TextLanguage::TraditionalChinese,
         {{"Macro", "巨集"}, {"MouseBtnLeft", "左鍵"}, {"WindowFiles", "檔案"}, {"Exit", "結束"}}},
    };
    for (const Row& row : rows) {
        MainWindowSkins w;
        ApplyLanguageCaptions(TextTableOf(row.language), w.Targets(), 0);
        for (const Expected& item : row.items)
            EXPECT_EQ(w.menus.captions[item.control], item.caption) << item.control;
        // The language items keep their own native names whatever the chosen language is.
        EXPECT_EQ(w.menus.captions["LanguageEng"], "English");
        EXPECT_EQ(w.menus.captions["LanguageChS"], "中文(简体)");
        EXPECT_EQ(w.menus.captions["LanguageChT"], "中文(繁體)");
        // The tray menu's 2 items, the function menu's 53 and the language menu's 3, each once.
        EXPECT_EQ(w.menus.calls, 58);
        EXPECT_EQ(w.menus.captions.size(), 58u);
    }
}

// A caption for a name that no skin file defines would never show: every captioned name is
// one the skin set's vocabulary has for that window's file.
TEST(Captions, EveryCaptionedControlIsInTheSkinSetsVocabulary) {
    // The shared buttons are looked up on the DPI page too, but its file need not have them.
    auto names = [](std::span<const CaptionEntry> entries, std::vector<std::string> more,
                    bool common = true) {
        // Collects the window's captioned names plus the extra ones. Unless common is false, it
        // adds the shared buttons and Profile1 to Profile5.
        for (const CaptionEntry& entry : entries)
            more.emplace_back(entry.name);
        // Only the DPI page passes false, as the comment above explains.
        if (!common) return more;
        for (const CaptionEntry& entry : CommonCaptions())
            more.emplace_back(entry.name);
        for (int n = 1; n <= 5; ++n)
            more.push_back("Profile" + std::to_string(n));
        return more;
    };
    struct Window {
        std::string file;
        std::vector<std::string> captioned;
    };
    // Each window's skin file paired with every name it captions. The frame adds Version and the
    // DPI page adds its colour captions.
    const std::vector<Window> windows = {
        {"skin_config.ini", names(FrameCaptions(), {"Version"})},
        {"skin_button_control.ini", names(ButtonPageCaptions(), {})},
        {"skin_adv_control.ini", names(AdvPageCaptions(), {})},
        {"skin_dpi_control.ini", names(DpiPageCaptions(),
                                       {"DPIColorCaption", "DPIColorMode1", "DPIColorMode2", "DPIColorMode3",
                                        "DPIColorMode4", "DPIColorMode5"},
                                       false)},
    };
    for (const Window& window : windows) {
        // A null result means no inventory for that file, and the ASSERT stops the test there.
        const SkinFileInventory* inventory = FindSkinInventory(window.file);
        ASSERT_NE(inventory, nullptr) << window.file;
        for (const std::string& name : window.captioned) {
            const auto has = [&](std::span<const std::string_view> list) {
                return std::find(list.begin(), list.end(), name) != list.end();
            };
            // A name passes when the file lists it as either required or optional.
            EXPECT_TRUE(has(inventory->required) || has(inventory->optional)) << window.file << ": " << name;
        }
    }
}

}  // namespace
}  // namespace quelvard
