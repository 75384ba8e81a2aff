// SPDX-License-Identifier: GPL-3.0-or-later
// The profile's pointer settings written into the desktop: only what differs, only what the
// desktop can answer, only values in range, and trails off always written as 0.

#include "device/pointer_settings_apply.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/fake/fake_pointer_settings.h"
#include "profiles/profile_store.h"

namespace quelvard {
namespace {

// A profile and a desktop that agree on everything: precision on, speed 14, 5 lines,
// trails on with length 2 (three positions).
TProfile AgreeingProfile() {
    TProfile p = FactoryProfile(0);
    p.EnhancePointerPrecision = 1;
    p.PointerSpeed = 14;
    p.ScrollLines = 5;
    p.PointerTrailsOn = 1;
    p.PointerTrails = 2;
    return p;
}

// Trails 3 matches the profile's length 2 because the desktop counts positions, one more than the
// profile's length.
FakePointerSettings AgreeingDesktop() {
    FakePointerSettings d;
    d.Acceleration = true;
    d.Speed = 14;
    d.ScrollLines = 5;
    d.Trails = 3;
    return d;
}

// A case names a change to the agreeing profile and one to the agreeing desktop, plus the writes
// the fake must record, as "setting value" in order.
struct Case {
    const char* what;
    void (*profile)(TProfile&);
    void (*desktop)(FakePointerSettings&);
    std::vector<std::string> writes;
};

// No-op changes; the two overloads let Same fill either function-pointer field.
void Same(TProfile&) {}
void Same(FakePointerSettings&) {}

const Case kCases[] = {
    {"everything in force", Same, Same, {}},
    {"precision off", [](TProfile& p) { p.EnhancePointerPrecision = 0; }, Same, {"acceleration 0"}},
    {"desktop unaccelerated", Same, [](FakePointerSettings& d) { d.Acceleration = false; }, {"acceleration 1"}},
    {"any non-zero precision byte is on", [](TProfile& p) { p.EnhancePointerPrecision = 7; }, Same, {}},
    {"speed differs", Same, [](FakePointerSettings& d) { d.Speed = 10; }, {"speed 14"}},
    {"desktop between two steps, nearest the profile's", Same, [](FakePointerSettings& d) { d.SpeedOffStep = 0.4; },
     {"speed 14"}},
    {"desktop half a step below the profile's speed", Same, [](FakePointerSettings& d) { d.SpeedOffStep = -0.5; },
     {"speed 14"}},
    {"slowest speed", [](TProfile& p) { p.PointerSpeed = 1; }, Same, {"speed 1"}},
    {"fastest speed", [](TProfile& p) { p.PointerSpeed = 20; }, Same, {"speed 20"}},
    {"speed 0 is not written", [](TProfile& p) { p.PointerSpeed = 0; }, Same, {}},
    {"speed 21 is not written", [](TProfile& p) { p.PointerSpeed = 21; }, Same, {}},
    {"negative speed is not written", [](TProfile& p) { p.PointerSpeed = INT_MIN; }, Same, {}},
    {"lines differ", Same, [](FakePointerSettings& d) { d.ScrollLines = 3; }, {"lines 5"}},
    {"one line", [](TProfile& p) { p.ScrollLines = 1; }, Same, {"lines 1"}},
    {"ten lines", [](TProfile& p) { p.ScrollLines = 10; }, Same, {"lines 10"}},
    {"0 lines are not written", [](TProfile& p) { p.ScrollLines = 0; }, Same, {}},
    {"11 lines are not written", [](TProfile& p) { p.ScrollLines = 11; }, Same, {}},
    {"trail length differs", [](TProfile& p) { p.PointerTrails = 6; }, Same, {"trails 7"}},
    {"desktop without trails", Same, [](FakePointerSettings& d) { d.Trails = 0; }, {"trails 3"}},
    {"desktop with one trail position (no trails)", [](TProfile& p) { p.PointerTrails = 0; },
     [](FakePointerSettings& d) { d.Trails = 1; }, {"trails 1"}},
    {"trails off, desktop shows trails", [](TProfile& p) { p.PointerTrailsOn = 0; }, Same, {"trails 0"}},
    {"trails off, desktop already without trails", [](TProfile& p) { p.PointerTrailsOn = 0; },
     [](FakePointerSettings& d) { d.Trails = 0; }, {"trails 0"}},
    {"trails off, desktop at one position", [](TProfile& p) { p.PointerTrailsOn = 0; },
     [](FakePointerSettings& d) { d.Trails = 1; }, {"trails 0"}},
    {"a trail length beyond any count is not written", [](TProfile& p) { p.PointerTrails = INT_MAX; }, Same, {}},
    {"a negative trail length is not written", [](TProfile& p) { p.PointerTrails = -5; }, Same, {}},
    {"the lowest trail length is not written", [](TProfile& p) { p.PointerTrails = INT_MIN; }, Same, {}},
    {"precision query fails", [](TProfile& p) { p.EnhancePointerPrecision = 0; },
     [](FakePointerSettings& d) { d.Acceleration.reset(); }, {}},
    {"speed query fails", [](TProfile& p) { p.PointerSpeed = 3; }, [](FakePointerSettings& d) { d.Speed.reset(); },
     {}},
    {"lines query fails", [](TProfile& p) { p.ScrollLines = 9; },
     [](FakePointerSettings& d) { d.ScrollLines.reset(); }, {}},
    {"trails query fails, trails off", [](TProfile& p) { p.PointerTrailsOn = 0; },
     [](FakePointerSettings& d) { d.Trails.reset(); }, {}},
    {"one failed query leaves the other steps",
     [](TProfile& p) {
         p.EnhancePointerPrecision = 0;
         p.PointerSpeed = 4;
         p.ScrollLines = 2;
         p.PointerTrails = 5;
     },
     [](FakePointerSettings& d) { d.Speed.reset(); }, {"acceleration 0", "lines 2", "trails 6"}},
    {"every step differs, in order",
     [](TProfile& p) {
         // Trails off against a desktop at 3 writes 0; the four steps are written in the fixed
         // order acceleration, speed, lines, trails.
         p.EnhancePointerPrecision = 0;
         p.PointerSpeed = 8;
         p.ScrollLines = 6;
         p.PointerTrailsOn = 0;
     },
     Same, {"acceleration 0", "speed 8", "lines 6", "trails 0"}},
    {"nothing answers", [](TProfile& p) { p = FactoryProfile(1); },
     [](FakePointerSettings& d) { d = FakePointerSettings{}; }, {}},
};

// Turns the reported settings into the first words the fake records, so the result can be compared
// with the write log.
std::vector<std::string> Names(const std::vector<PointerSetting>& settings) {
    std::vector<std::string> names;
    for (PointerSetting s : settings) {
        switch (s) {
        case PointerSetting::Acceleration: names.push_back("acceleration"); break;
        case PointerSetting::Speed: names.push_back("speed"); break;
        case PointerSetting::ScrollLines: names.push_back("lines"); break;
        case PointerSetting::Trails: names.push_back("trails"); break;
        }
    }
    return names;
}

std::vector<std::string> FirstWords(const std::vector<std::string>& writes) {
    std::vector<std::string> words;
    // find returns npos for a write without a space, and substr then keeps the whole string.
    for (const std::string& w : writes) words.push_back(w.substr(0, w.find(' ')));
    return words;
}

TEST(ApplyPointerSettingsTest, WritesOnlyWhatDiffersAndWhatTheDesktopCanAnswer) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TProfile profile = AgreeingProfile();
        c.profile(profile);
        FakePointerSettings desktop = AgreeingDesktop();
        c.desktop(desktop);
        // The result's Written list must name exactly the recorded writes, in the same order;
        // Failed stays empty because the fake accepts every write here.
        const PointerSettingsResult result = ApplyPointerSettings(profile, desktop);
        EXPECT_EQ(desktop.Writes, c.writes);
        EXPECT_EQ(Names(result.Written), FirstWords(c.writes));
        EXPECT_TRUE(result.Failed.empty());
    }
}

// The fake keeps what was written, so a second run finds precision, speed and lines in force and
// writes nothing.
TEST(ApplyPointerSettingsTest, ASecondRunFindsEverythingInForceExceptTrailsOff) {
    TProfile profile = AgreeingProfile();
    profile.EnhancePointerPrecision = 0;
    profile.PointerSpeed = 6;
    profile.ScrollLines = 8;
    FakePointerSettings desktop = AgreeingDesktop();
    static_cast<void>(ApplyPointerSettings(profile, desktop));
    ASSERT_EQ(desktop.Writes, (std::vector<std::string>{"acceleration 0", "speed 6", "lines 8"}));
    desktop.Writes.clear();
    static_cast<void>(ApplyPointerSettings(profile, desktop));
    EXPECT_TRUE(desktop.Writes.empty());

    // Trails off is written as 0 on every run, even when the desktop already holds 0.
    profile.PointerTrailsOn = 0;
    for (int run = 0; run < 2; ++run) {
        desktop.Writes.clear();
        static_cast<void>(ApplyPointerSettings(profile, desktop));
        EXPECT_EQ(desktop.Writes, std::vector<std::string>{"trails 0"}) << run;
    }
}

// With writes refused, every step is still attempted and logged, each one lands in Failed rather
// than Written, and the desktop keeps its old values.
TEST(ApplyPointerSettingsTest, RefusedWritesAreReportedAndTheOtherStepsStillRun) {
    TProfile profile = AgreeingProfile();
    profile.EnhancePointerPrecision = 0;
    profile.PointerSpeed = 12;
    profile.ScrollLines = 1;
    profile.PointerTrailsOn = 0;
    FakePointerSettings desktop = AgreeingDesktop();
    desktop.RefuseWrites = true;
    const PointerSettingsResult result = ApplyPointerSettings(profile, desktop);
    EXPECT_EQ(desktop.Writes, (std::vector<std::string>{"acceleration 0", "speed 12", "lines 1", "trails 0"}));
    EXPECT_TRUE(result.Written.empty());
    EXPECT_EQ(Names(result.Failed), (std::vector<std::string>{"acceleration", "speed", "lines", "trails"}));
    // Nothing was taken: the desktop still holds its values.
    EXPECT_EQ(desktop.Speed, 14);
    EXPECT_EQ(desktop.Trails, 3);
}

}  // namespace
}  // namespace quelvard
