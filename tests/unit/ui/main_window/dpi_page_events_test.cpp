// SPDX-License-Identifier: GPL-3.0-or-later
// The DPI page's events, clicked with the mouse on the fixture skin set: what each click
// changes in the five profiles and the indicator, what the page then shows, the colour
// dialog, and that nothing reaches the files or the mouse before Apply.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "control_clicks.h"
#include "core/ini_file.h"
#include "main_window_fixture.h"
#include "ui/main_window/dpi_page_refresh.h"

namespace quelvard::testing {
namespace {

using Levels = std::array<int, 3>;

// Passed to Click as the page, it reaches the window frame's own controls; the Apply test uses it
// for BUTTON_APPLY.
constexpr int kFrame = -1;

// The colour every accepted dialog answers (R 240, G 128, B 32) and the nearest levels.
constexpr TColor kPicked = 0x2080F0;
// Every accepted dialog is expected to store these levels and every swatch showing the answer to
// equal Shown(kPickedLevels), so the test never relies on a conversion of its own from kPicked.
constexpr Levels kPickedLevels = {8, 5, 1};

// Distinct colours in every profile, so that editing the wrong one shows.
Levels StageColour(int profile, int stage) { return {stage, 9 - stage, profile}; }
// Profile 1 gives {2, 2, 8}; the first and third levels tell the five profiles apart.
Levels LightColour(int profile) { return {profile + 1, 2, 9 - profile}; }

// Writes the three levels into a three-byte colour field of a profile; the values here are all
// 0..9, so the byte cast keeps them whole.
void Store(std::uint8_t field[3], const Levels& levels) {
    for (int i = 0; i < 3; ++i) field[i] = static_cast<std::uint8_t>(levels[i]);
}
// Goes through the page's own SwatchColorOfLevels, so an expected swatch matches whatever mapping
// the page uses.
TColor Shown(const Levels& levels) {
    const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(levels[0]), static_cast<std::uint8_t>(levels[1]),
                                   static_cast<std::uint8_t>(levels[2])};
    return SwatchColorOfLevels(bytes);
}

// The state of every profile before the click.
struct Start {
    // Index of the profile that SetUpStart selects; the changes of a case are applied to this
    // profile only.
    int current = 0;
    // Written to config.DpiIndicator: 0 makes the swatches stand for the profiles' light colours,
    // 1 for the current profile's stage colours.
    int indicator = 0;
    // The active stage, zero-based, given to all five profiles alike.
    int stage = 0;
    // One flag per stage, zero-based, for all five profiles; by default every stage is in the
    // cycle.
    std::array<int, 6> enabled = {1, 1, 1, 1, 1, 1};
    int light = 0, speed = 0, breathMode = 0;
};

// Only the fields that Apply knows how to set on the expected copy.
enum class Field { DpiStage, Enabled, DpiIndex, LightLevel, BreathSpeed, BreathMode };
// One field of the current profile that the click changes (stage: for Enabled, DpiIndex).
struct Change {
    Field field;
    // Read only for Enabled and DpiIndex; the other fields ignore it.
    int stage;
    int value;
};

// Any skips the check, so a case names only the states it cares about.
enum class Tri { Any, No, Yes };
struct ControlWant {
    const char* name;
    Tri checked = Tri::Any;
    Tri enabled = Tri::Any;
    int value = -1;  // a spin's or slider's value; -1: not checked
    // nullptr: the caption is not checked.
    const char* caption = nullptr;
};

// Picked is the dialog's answer, AsBefore the swatch as read before the click, StageOfCurrent
// stage `index` of the start's current profile, LightOfProfile the light colour of profile
// `index`.
enum class Shows { Picked, AsBefore, StageOfCurrent, LightOfProfile };
struct SwatchWant {
    const char* name;
    Shows shows;
    int index = 0;  // the stage or the profile
};

// One click and all it should do; designated initialisers let a case set only what differs from
// these defaults.
struct DpiCase {
    const char* what = "";
    Start start = {};
    const char* control = "";
    std::optional<int> at = {};  // spin: +1 up arrow, -1 down arrow; slider: the value clicked
    std::vector<Change> changes = {};
    int editsStage = -1;    // the dialog edits this stage colour of the current profile,
    int editsLight = -1;    // or the light colour of this profile; both -1: no dialog
    // The dialog is accepted with kPicked unless a case sets std::nullopt, which stands for a
    // cancelled dialog.
    std::optional<TColor> answer = kPicked;
    int indicatorAfter = -1;  // -1: as at the start
    std::vector<ControlWant> controls = {};
    std::vector<SwatchWant> swatches = {};
};

// Makes on the expected copy the change the click should make on the real profile; the value is
// cut to a byte like the profile fields.
void Apply(TProfile& p, const Change& c) {
    const auto v = static_cast<std::uint8_t>(c.value);
    switch (c.field) {
        case Field::DpiStage: p.DpiStage = v; break;
        case Field::Enabled: p.DpiStages[c.stage].Enabled = v; break;
        case Field::DpiIndex: p.DpiStages[c.stage].DpiIndex = v; break;
        case Field::LightLevel: p.LightLevel = v; break;
        case Field::BreathSpeed: p.BreathSpeed = v; break;
        case Field::BreathMode: p.BreathMode = v; break;
    }
}

// "" when the records are equal, else where they first differ (a record is 2289 bytes:
// printing both would hide the difference).
std::string FirstDifference(const TProfile& got, const TProfile& want) {
    // Both records are compared as raw bytes, so a change to any field shows, and only the first
    // differing offset is reported with both values.
    const auto* g = reinterpret_cast<const std::uint8_t*>(&got);
    const auto* w = reinterpret_cast<const std::uint8_t*>(&want);
    for (std::size_t i = 0; i < sizeof(TProfile); ++i)
        if (g[i] != w[i])
            return "byte " + std::to_string(i) + ": " + std::to_string(g[i]) + ", expected " + std::to_string(w[i]);
    return "";
}

// Any checks nothing; Yes and No expect true and false.
void ExpectTri(Tri want, bool got, const char* what) {
    if (want != Tri::Any) {
        EXPECT_EQ(got, want == Tri::Yes) << what;
    }
}

class DpiPageTest : public MainWindowTest {
protected:
    // ResetProfiles comes first, so every field not set here has its factory value and no earlier
    // case leaks into this one.
    void SetUpStart(const Start& s) {
        store.ResetProfiles(-1);
        for (int p = 0; p < 5; ++p) {
            TProfile& profile = store.Profiles[p];
            profile.DpiStage = static_cast<std::uint8_t>(s.stage);
            for (int j = 0; j < 6; ++j) {
                profile.DpiStages[j].Enabled = static_cast<std::uint8_t>(s.enabled[j]);
                // Stage j starts at DPI index j, so each stage's spin has a known value before the
                // click.
                profile.DpiStages[j].DpiIndex = static_cast<std::uint8_t>(j);
                Store(profile.DpiStages[j].Color, StageColour(p, j));
            }
            Store(profile.LightColor, LightColour(p));
            profile.LightLevel = static_cast<std::uint8_t>(s.light);
            profile.BreathSpeed = static_cast<std::uint8_t>(s.speed);
            profile.BreathMode = static_cast<std::uint8_t>(s.breathMode);
        }
        config.DpiIndicator = s.indicator;
        // Selected last, once the fields of all five profiles and the indicator are set.
        window->SelectProfile(s.current);
    }

    // Spin boxes and sliders need `at`; the assertion makes a table entry without it fail instead
    // of clicking at no defined point. Any other kind gets a plain click.
    void ClickControl(const char* name, std::optional<int> at) {
        const TSkinButton* c = Surface(kDpiPage).FindControl(name);
        ASSERT_NE(c, nullptr) << name;
        if (c->Kind == TControlKind::SpinBox) {
            ASSERT_TRUE(at.has_value()) << name;
            ClickSpinArrow(Surface(kDpiPage), name, *at);
        } else if (c->Kind == TControlKind::Slider) {
            ASSERT_TRUE(at.has_value()) << name;
            ClickSliderValue(Surface(kDpiPage), name, *at);
        } else {
            Click(kDpiPage, name);
        }
    }

    // The contents of all five profile files, compared whole to show that a click wrote none of
    // them.
    std::array<std::string, 5> Files() const {
        std::array<std::string, 5> files;
        for (int i = 0; i < 5; ++i) files[i] = ProfileFile(i);
        return files;
    }
    std::string ConfigIni() const {
        // "(none)" when config.ini is missing, so a click that creates the file also shows as a
        // difference.
        return std::filesystem::exists(paths.ConfigIni()) ? test::ReadFile(paths.ConfigIni()) : "(none)";
    }
};

TEST_F(DpiPageTest, ClicksTable) {
    const Start allIn{};
    // Control names count from 1 and fields from 0: stages 2 and 3 on the page are indices 1 and 2
    // here.
    const Start stage0Without2{.enabled = {1, 0, 0, 1, 1, 1}};
    const Start stage0Without4{.enabled = {1, 1, 1, 0, 1, 1}};
    // The light cases differ in current profile and indicator, so a swatch that edits the wrong
    // profile's or stage's colour shows.
    const Start lightOff{.current = 1, .indicator = 0, .stage = 2};
    const Start lightOn{.current = 3, .indicator = 1, .stage = 2};
    const DpiCase cases[] = {
        {.what = "a stage radio makes its stage active", .start = allIn, .control = "Mode3",
         .changes = {{Field::DpiStage, 0, 2}},
         .controls = {{"Mode3", Tri::Yes, Tri::Yes}, {"Mode1", Tri::No, Tri::Yes}, {"DPICheck3", Tri::Yes, Tri::No},
                      {"DPICheck1", Tri::Yes, Tri::Yes}}},
        {.what = "the active stage's box is locked", .start = allIn, .control = "DPICheck1",
         .controls = {{"DPICheck1", Tri::Yes, Tri::No}, {"Mode1", Tri::Yes, Tri::Yes}}},
        {.what = "unchecking a stage disables its radio", .start = allIn, .control = "DPICheck2",
         .changes = {{Field::Enabled, 1, 0}},
         .controls = {{"DPICheck2", Tri::No, Tri::Yes}, {"Mode2", Tri::No, Tri::No}, {"Mode1", Tri::Yes}}},
        {.what = "checking a stage enables its radio", .start = stage0Without2, .control = "DPICheck2",
         .changes = {{Field::Enabled, 1, 1}},
         .controls = {{"DPICheck2", Tri::Yes, Tri::Yes}, {"Mode2", Tri::No, Tri::Yes}}},
        {.what = "the radio of a stage out of the cycle does nothing", .start = stage0Without2, .control = "Mode3",
         .controls = {{"Mode3", Tri::No, Tri::No}, {"Mode1", Tri::Yes}}},
        {.what = "a spin of a stage out of the cycle makes it active", .start = stage0Without4, .control = "DPI4",
         .at = +1, .changes = {{Field::DpiIndex, 3, 4}, {Field::DpiStage, 0, 3}},
         .controls = {{"DPI4", Tri::Any, Tri::Any, 4, "4000"}, {"Mode4", Tri::Yes, Tri::Yes},
                      {"DPICheck4", Tri::Yes, Tri::No}, {"Mode1", Tri::No, Tri::Yes}}},
        {.what = "a spin stepped down", .start = allIn, .control = "DPI6", .at = -1,
         .changes = {{Field::DpiIndex, 5, 4}, {Field::DpiStage, 0, 5}},
         .controls = {{"DPI6", Tri::Any, Tri::Any, 4, "4000"}, {"Mode6", Tri::Yes}}},
        {.what = "a spin at its lowest value does not change", .start = allIn, .control = "DPI1", .at = -1,
         .controls = {{"DPI1", Tri::Any, Tri::Any, 0, "500"}}},
        {.what = "indicator off: a swatch edits its profile's light colour", .start = lightOff,
         .control = "DPIColor3", .editsLight = 2,
         .swatches = {{"DPIColor3", Shows::Picked}, {"DPIColor2", Shows::LightOfProfile, 1},
                      {"BreathLightColor", Shows::LightOfProfile, 1}}},
        {.what = "indicator off: swatch 6 edits the current profile's light colour", .start = lightOff,
         .control = "DPIColor6", .editsLight = 1,
         .swatches = {{"DPIColor6", Shows::AsBefore}, {"DPIColor2", Shows::Picked},
                      {"BreathLightColor", Shows::Picked}}},
        {.what = "indicator off: the light swatch edits the current profile's", .start = lightOff,
         .control = "BreathLightColor", .editsLight = 1,
         .swatches = {{"DPIColor2", Shows::Picked}, {"BreathLightColor", Shows::Picked}}},
        {.what = "indicator on: a swatch edits its stage's colour", .start = lightOn, .control = "DPIColor5",
         .editsStage = 4,
         .swatches = {{"DPIColor5", Shows::Picked}, {"DPIColor3", Shows::StageOfCurrent, 2},
                      {"BreathLightColor", Shows::StageOfCurrent, 2}}},
        {.what = "indicator on: the light swatch edits the active stage's colour", .start = lightOn,
         .control = "BreathLightColor", .editsStage = 2,
         .swatches = {{"DPIColor3", Shows::Picked}, {"BreathLightColor", Shows::Picked}}},
        {.what = "a cancelled dialog changes nothing", .start = lightOn, .control = "DPIColor1", .editsStage = 0,
         .answer = std::nullopt, .swatches = {{"DPIColor1", Shows::AsBefore}}},
        {.what = "the indicator switched on shows the stage colours", .start = lightOff,
         .control = "BreathLightFunc", .indicatorAfter = 1, .controls = {{"BreathLightFunc", Tri::Yes}},
         .swatches = {{"DPIColor1", Shows::StageOfCurrent, 0}, {"DPIColor6", Shows::StageOfCurrent, 5},
                      {"BreathLightColor", Shows::StageOfCurrent, 2}}},
        {.what = "the indicator switched off shows the profiles' colours", .start = lightOn,
         .control = "BreathLightFunc", .indicatorAfter = 0, .controls = {{"BreathLightFunc", Tri::No}},
         .swatches = {{"DPIColor1", Shows::LightOfProfile, 0}, {"DPIColor5", Shows::LightOfProfile, 4},
                      {"DPIColor6", Shows::AsBefore}, {"BreathLightColor", Shows::LightOfProfile, 3}}},
        {.what = "the light slider checks its radio", .start = allIn, .control = "Light", .at = 2,
         .changes = {{Field::LightLevel, 0, 2}},
         .controls = {{"LightLv2", Tri::Yes}, {"LightLv0", Tri::No}, {"Light", Tri::Any, Tri::Any, 2}}},
        {.what = "a light radio moves the slider", .start = allIn, .control = "LightLv1",
         .changes = {{Field::LightLevel, 0, 1}},
         .controls = {{"Light", Tri::Any, Tri::Any, 1}, {"LightLv1", Tri::Yes}, {"LightLv0", Tri::No}}},
        {.what = "the slider clicked at its own value does nothing", .start = Start{.light = 3}, .control = "Light",
         .at = 3, .controls = {{"LightLv3", Tri::Yes}, {"Light", Tri::Any, Tri::Any, 3}}},
        {.what = "the breathing slider checks its radio", .start = allIn, .control = "Breath Speed", .at = 3,
         .changes = {{Field::BreathSpeed, 0, 3}},
         .controls = {{"BreathSpeed3", Tri::Yes}, {"BreathSpeed0", Tri::No}}},
        {.what = "a breathing radio moves the slider", .start = Start{.speed = 2}, .control = "BreathSpeed0",
         .changes = {{Field::BreathSpeed, 0, 0}},
         .controls = {{"Breath Speed", Tri::Any, Tri::Any, 0}, {"BreathSpeed2", Tri::No}}},
        {.what = "breathing on", .start = allIn, .control = "Breath Mode", .changes = {{Field::BreathMode, 0, 1}},
         .controls = {{"Breath Mode", Tri::Yes}, {"Standard Mode", Tri::No}}},
        {.what = "breathing off", .start = Start{.breathMode = 1}, .control = "Standard Mode",
         .changes = {{Field::BreathMode, 0, 0}},
         .controls = {{"Standard Mode", Tri::Yes}, {"Breath Mode", Tri::No}}},
    };
    // Built once for the whole table; SetUpStart gives each case its own start.
    Build();
    // Taken once: no case may send anything, so the count must stay the same through every case.
    const std::size_t written = receiver->Written().size();
    for (const DpiCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpStart(c.start);
        // Files now hold the start, so any write the click makes changes them and fails the file
        // check.
        ASSERT_TRUE(store.SaveProfiles(-1).Ok());
        const auto filesBefore = Files();
        const std::string configBefore = ConfigIni();
        // All five profiles are copied because a light swatch can edit a profile other than the
        // current one.
        std::array<TProfile, 5> want = store.Profiles;
        std::map<std::string, TColor> swatchesBefore;
        for (const SwatchWant& s : c.swatches)
            swatchesBefore[s.name] = Surface(kDpiPage).FindControl(s.name)->SwatchColor;
        colors.presets.clear();
        // One answer for one dialog; std::nullopt cancels it.
        colors.answers = {c.answer};

        ClickControl(c.control, c.at);

        // Changes always land on the start's current profile, whichever control was clicked.
        for (const Change& change : c.changes) Apply(want[c.start.current], change);
        // The colour the dialog should edit: a stage colour of the current profile, else a
        // profile's light colour; nullptr when the click must open no dialog.
        std::uint8_t* edited = c.editsStage >= 0   ? want[c.start.current].DpiStages[c.editsStage].Color
                               : c.editsLight >= 0 ? want[c.editsLight].LightColor
                                                   : nullptr;
        if (edited != nullptr) {
            // The dialog must have opened once, with the swatch colour of that field's levels
            // before the click as its preset.
            const Levels before = {edited[0], edited[1], edited[2]};
            EXPECT_EQ(colors.presets, std::vector<TColor>{Shown(before)});
            // Only an accepted answer stores the picked levels; a cancelled one leaves the
            // expected copy as it was.
            if (c.answer) Store(edited, kPickedLevels);
        } else {
            EXPECT_TRUE(colors.presets.empty());
        }
        // All five profiles are checked, so an edit of the wrong profile fails even when the
        // current one is right.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(FirstDifference(store.Profiles[i], want[i]), "") << "profile " << i;
        // -1 in indicatorAfter means the click must leave the indicator as the start set it.
        EXPECT_EQ(config.DpiIndicator, c.indicatorAfter < 0 ? c.start.indicator : c.indicatorAfter);

        TSkin& page = Surface(kDpiPage);
        for (const ControlWant& w : c.controls) {
            const TSkinButton* control = page.FindControl(w.name);
            ASSERT_NE(control, nullptr) << w.name;
            ExpectTri(w.checked, control->Checked, w.name);
            ExpectTri(w.enabled, control->Enabled, w.name);
            if (w.value >= 0) {
                // A spin box is checked by its spin value, any other control by its slider value.
                EXPECT_EQ(control->Kind == TControlKind::SpinBox ? control->SpinValue : control->SliderValue, w.value)
                    << w.name;
            }
            if (w.caption != nullptr) {
                EXPECT_EQ(Utf16ToUtf8(control->Caption), w.caption) << w.name;
            }
        }
        for (const SwatchWant& s : c.swatches) {
            TColor expected = 0;
            switch (s.shows) {
                case Shows::Picked: expected = Shown(kPickedLevels); break;
                case Shows::AsBefore: expected = swatchesBefore[s.name]; break;
                case Shows::StageOfCurrent: expected = Shown(StageColour(c.start.current, s.index)); break;
                case Shows::LightOfProfile: expected = Shown(LightColour(s.index)); break;
            }
            EXPECT_EQ(page.FindControl(s.name)->SwatchColor, expected) << s.name;
            // The Button page shows the same light swatch; both pages must show the same colour
            // after the click.
            if (std::string(s.name) == "BreathLightColor") {
                EXPECT_EQ(Surface(kButtonPage).FindControl(s.name)->SwatchColor, expected) << "Button page";
            }
        }
        // Only Apply, OK and the resets write.
        EXPECT_TRUE(Files() == filesBefore) << "a profile file was written";
        EXPECT_EQ(ConfigIni(), configBefore);
        EXPECT_EQ(receiver->Written().size(), written);
        // No sync started either: the mouse hears of the edit only through Apply.
        EXPECT_EQ(syncs, 0);
    }
}

// EditLightColor is also what the Button page's light swatch calls: an index out of range
// stands for the active stage or the current profile.
TEST_F(DpiPageTest, ColourDialogTargetsByIndex) {
    // indicator and index are what EditLightColor gets; stage or profile is the colour it should
    // edit.
    struct TargetCase {
        int indicator, index, stage, profile;  // stage >= 0: that stage of the current profile
    };
    // Out-of-range indices fall back: indicator on, index 6 or -1 edits active stage 2; indicator
    // off, index 5 or -1 edits profile 1, the current one.
    const TargetCase cases[] = {
        {1, 0, 0, -1}, {1, 5, 5, -1}, {1, -1, 2, -1}, {1, 6, 2, -1},
        {0, 0, -1, 0}, {0, 4, -1, 4}, {0, 5, -1, 1}, {0, -1, -1, 1},
    };
    Build();
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.indicator) + " " + std::to_string(c.index));
        SetUpStart(Start{.current = 1, .indicator = c.indicator, .stage = 2});
        std::array<TProfile, 5> want = store.Profiles;
        colors.presets.clear();
        colors.answers = {kPicked};
        window->EditLightColor(c.index);
        // The pump is run once so that queued work has run before the checks.
        pump.RunFor(0);
        std::uint8_t* target = c.stage >= 0 ? want[1].DpiStages[c.stage].Color : want[c.profile].LightColor;
        // The preset is the target's colour before the call, which tells the stage and profile
        // chosen.
        EXPECT_EQ(colors.presets, std::vector<TColor>{Shown(c.stage >= 0 ? StageColour(1, c.stage)
                                                                         : LightColour(c.profile))});
        Store(target, kPickedLevels);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(FirstDifference(store.Profiles[i], want[i]), "") << "profile " << i;
    }
}

// An active stage above 5 (a damaged file) is stage 5 for the mouse and on the page, so
// the light colour it edits is stage 5's.
TEST_F(DpiPageTest, ADamagedActiveStageEditsTheColourOfStage5) {
    Build();
    SetUpStart(Start{.indicator = 1});
    // 200 is out of range; with the indicator on, the edit should land on stage 5.
    store.Current().DpiStage = 200;
    TProfile want = store.Current();
    colors.answers = {kPicked};
    window->EditLightColor(-1);
    pump.RunFor(0);
    // Profile 0 is current by default, so the preset is the swatch of StageColour(0, 5), that is
    // {5, 4, 0}.
    EXPECT_EQ(colors.presets, std::vector<TColor>{Shown(StageColour(0, 5))});
    Store(want.DpiStages[5].Color, kPickedLevels);
    EXPECT_EQ(FirstDifference(store.Current(), want), "");
}

// Edits wait in memory; Apply writes the profile files, the indicator into config.ini and
// the edited stage into the mouse.
TEST_F(DpiPageTest, ApplyWritesWhatThePageEdited) {
    Build();
    // Indicator off at the start; the first click below switches it on.
    SetUpStart(Start{.current = 2, .indicator = 0, .stage = 0});
    ASSERT_TRUE(store.SaveProfiles(-1).Ok());
    const std::string fileBefore = ProfileFile(2);
    const std::string configBefore = ConfigIni();
    colors.answers = {kPicked};

    // The indicator goes on first, so the DPIColor3 click below edits stage 2's colour rather than
    // profile 2's light colour.
    Click(kDpiPage, "BreathLightFunc");
    ClickSpinArrow(Surface(kDpiPage), "DPI3", +1);  // stage 2: 2000 -> 3000, now active
    Click(kDpiPage, "DPIColor3");
    ClickSliderValue(Surface(kDpiPage), "Light", 3);
    // Four edits in memory and still no file, config.ini or mouse write.
    EXPECT_TRUE(ProfileFile(2) == fileBefore) << "the profile file was written";
    EXPECT_EQ(ConfigIni(), configBefore);
    EXPECT_TRUE(receiver->Written().empty());

    // Apply on the frame writes everything the page edited, of both the profile and the config.
    Click(kFrame, "BUTTON_APPLY");
    TProfile saved{};
    ASSERT_TRUE(ProfileStore::ParseProfileFile(ProfileFile(2), saved));
    // Stage 2 is active because its spin was clicked.
    EXPECT_EQ(saved.DpiStage, 2);
    EXPECT_EQ(saved.DpiStages[2].DpiIndex, 3);
    EXPECT_EQ(saved.LightLevel, 3);
    EXPECT_EQ((Levels{saved.DpiStages[2].Color[0], saved.DpiStages[2].Color[1], saved.DpiStages[2].Color[2]}),
              kPickedLevels);
    IniFile ini(paths.ConfigIni());
    // "1" since BreathLightFunc switched the indicator on; CurrentProfile is the profile
    // SetUpStart selected.
    EXPECT_EQ(ini.ReadString("Setting", "DPI Indicator", ""), "1");
    EXPECT_EQ(ini.ReadString("Setting", "CurrentProfile", ""), "2");
    // The mouse holds the edited stage with its colour, and it is the active one.
    ASSERT_TRUE(link->Sync.LastSyncSucceeded());
    const auto& stage = receiver->Firmware().Stages()[2];
    EXPECT_EQ((Levels{stage.Red, stage.Green, stage.Blue}), kPickedLevels);
    EXPECT_EQ(stage.DpiCode, 1);  // 3000 DPI
    // The active stage in the mouse matches the saved DpiStage.
    EXPECT_EQ(receiver->Firmware().ActiveStage(), 2);
}

}  // namespace
}  // namespace quelvard::testing
