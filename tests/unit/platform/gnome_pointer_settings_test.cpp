// SPDX-License-Identifier: GPL-3.0-or-later
// The GNOME pointer settings on GSettings' memory store with the desktop's mouse schema:
// the speed scale both ways, the acceleration profile, the settings GNOME does not have,
// and the whole apply step on it. The environments a user's machine may offer instead (a
// read-only store, no schema at all) run in processes of their own.

#include "platform/gnome/gnome_pointer_settings.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "device/pointer_settings_apply.h"
#include "profiles/profile_store.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

// Before anything of GIO runs: never the user's own settings.
const bool kMemoryStore = setenv("GSETTINGS_BACKEND", "memory", 1) == 0;

constexpr const char* kSchema = "org.gnome.desktop.peripherals.mouse";

// Direct access to the same store, to set up and to check what the implementation wrote.
class GnomePointerSettingsTest : public ::testing::Test {
protected:
    GnomePointerSettingsTest() {
        EXPECT_TRUE(kMemoryStore);
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
        if (schema == nullptr) {
            ADD_FAILURE() << "the mouse schema is not installed (gsettings-desktop-schemas)";
            return;
        }
        direct_ = g_settings_new_full(schema, nullptr, nullptr);
        g_settings_schema_unref(schema);
        g_settings_reset(direct_, "speed");
        g_settings_reset(direct_, "accel-profile");
    }
    ~GnomePointerSettingsTest() override {
        if (direct_ != nullptr) g_object_unref(direct_);
    }

    double Speed() const { return g_settings_get_double(direct_, "speed"); }
    std::string Profile() const {
        gchar* text = g_settings_get_string(direct_, "accel-profile");
        std::string value = text;
        g_free(text);
        return value;
    }

    GSettings* direct_ = nullptr;
    std::ostringstream log;
};

TEST(GnomeSpeedTest, TheScaleMapsBothWays) {
    const std::pair<int, double> anchors[] = {{1, -1.0}, {4, -6.0 / 9}, {9, -1.0 / 9}, {10, 0.0},
                                              {11, 0.1}, {15, 0.5},     {20, 1.0}};
    for (const auto& [speed, gnome] : anchors) {
        EXPECT_DOUBLE_EQ(GnomeSpeedOf(speed), gnome) << speed;
        EXPECT_EQ(PointerSpeedOfGnome(gnome), speed) << gnome;
    }
    for (int speed = 1; speed <= 20; ++speed) EXPECT_EQ(PointerSpeedOfGnome(GnomeSpeedOf(speed)), speed) << speed;
    // Values another program set: the nearest speed, within the scale.
    const std::pair<double, std::optional<int>> read[] = {
        {-0.04, 10}, {-0.06, 9}, {0.04, 10}, {0.06, 11}, {-0.95, 1}, {0.96, 20},
        {-3.0, 1},   {7.0, 20},  {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt}};
    for (const auto& [gnome, speed] : read) EXPECT_EQ(PointerSpeedOfGnome(gnome), speed) << gnome;
}

TEST_F(GnomePointerSettingsTest, SpeedIsWrittenOnTheGnomeScaleAndReadBack) {
    GnomePointerSettings settings(log);
    ASSERT_TRUE(settings.Available());
    EXPECT_EQ(settings.MouseSpeed(), 10);  // the schema's default, 0.0
    for (int speed = 1; speed <= 20; ++speed) {
        SCOPED_TRACE(speed);
        ASSERT_TRUE(settings.SetMouseSpeed(speed));
        EXPECT_NEAR(Speed(), GnomeSpeedOf(speed), 1e-12);
        EXPECT_EQ(settings.MouseSpeed(), speed);
    }
    g_settings_set_double(direct_, "speed", -0.5);
    EXPECT_EQ(settings.MouseSpeed(), 6);  // 10 - 4.5, rounded away from the middle
    // Beyond the scale: refused without touching the store, and logged once.
    for (int speed : {0, 21, -3}) EXPECT_FALSE(settings.SetMouseSpeed(speed)) << speed;
    EXPECT_DOUBLE_EQ(Speed(), -0.5);
    EXPECT_EQ(log.str(), "pointer settings: the desktop did not take the new pointer speed\n");
}

// A value another program set between two steps is not in force, even when its nearest
// step is the profile's speed: applying the profile puts it on the step, exactly.
TEST_F(GnomePointerSettingsTest, ADesktopValueBetweenStepsIsCorrectedToTheExactStep) {
    GnomePointerSettings settings(log);
    struct Case {
        int speed;
        double desktop;
        bool written;
    };
    const Case cases[] = {
        {10, 0.0, false},
        {10, 0.04, true},                       // 0.4 of a step above 10
        {10, -0.05, true},                      // 0.45 of a step below 10
        {11, 0.1, false},
        {11, 0.149, true},                      // nearest step 11
        {4, GnomeSpeedOf(4), false},            // -6/9, exactly as written
        {4, GnomeSpeedOf(4) + 1.0 / 18, true},  // half a step of the lower range off
        {20, 1.0, false},
        {20, 0.97, true},
        {1, -0.999, true},
    };
    TProfile profile = FactoryProfile(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " over " + std::to_string(c.desktop));
        ASSERT_TRUE(g_settings_set_double(direct_, "speed", c.desktop));
        EXPECT_EQ(settings.MouseSpeedIs(c.speed), !c.written);
        profile.PointerSpeed = c.speed;
        profile.EnhancePointerPrecision = settings.MouseAcceleration().value_or(true) ? 1 : 0;
        const PointerSettingsResult result = ApplyPointerSettings(profile, settings);
        EXPECT_EQ(result.Written, c.written ? std::vector<PointerSetting>{PointerSetting::Speed}
                                            : std::vector<PointerSetting>{});
        EXPECT_EQ(Speed(), GnomeSpeedOf(c.speed));  // bit for bit
        EXPECT_EQ(settings.MouseSpeedIs(c.speed), true);
    }
    EXPECT_EQ(log.str(), "");
}

TEST_F(GnomePointerSettingsTest, AccelerationFollowsTheAccelProfile) {
    GnomePointerSettings settings(log);
    const std::pair<const char*, bool> read[] = {{"default", true}, {"adaptive", true}, {"flat", false}};
    for (const auto& [profile, on] : read) {
        ASSERT_TRUE(g_settings_set_string(direct_, "accel-profile", profile));
        EXPECT_EQ(settings.MouseAcceleration(), on) << profile;
    }
    EXPECT_TRUE(settings.SetMouseAcceleration(true));
    EXPECT_EQ(Profile(), "adaptive");
    EXPECT_TRUE(settings.SetMouseAcceleration(false));
    EXPECT_EQ(Profile(), "flat");
    EXPECT_EQ(log.str(), "");
}

TEST_F(GnomePointerSettingsTest, GnomeHasNoScrollLinesOrTrails) {
    GnomePointerSettings settings(log);
    EXPECT_EQ(settings.WheelScrollLines(), std::nullopt);
    EXPECT_EQ(settings.MouseTrails(), std::nullopt);
    EXPECT_FALSE(settings.SetWheelScrollLines(3));
    EXPECT_FALSE(settings.SetMouseTrails(0));
    EXPECT_FALSE(settings.SetMouseTrails(4));
    EXPECT_EQ(log.str(),
              "pointer settings: the desktop did not take the new wheel scroll lines\n"
              "pointer settings: the desktop did not take the new pointer trails\n");
}

TEST_F(GnomePointerSettingsTest, ApplyingAProfileWritesWhatDiffersOnce) {
    GnomePointerSettings settings(log);
    TProfile profile = FactoryProfile(0);
    profile.EnhancePointerPrecision = 1;  // "default" accelerates already
    profile.PointerSpeed = 20;
    profile.ScrollLines = 7;
    profile.PointerTrailsOn = 0;  // no trails query on GNOME: nothing written
    PointerSettingsResult first = ApplyPointerSettings(profile, settings);
    EXPECT_EQ(first.Written, std::vector<PointerSetting>{PointerSetting::Speed});
    EXPECT_TRUE(first.Failed.empty());
    EXPECT_DOUBLE_EQ(Speed(), 1.0);
    EXPECT_EQ(Profile(), "default");

    PointerSettingsResult again = ApplyPointerSettings(profile, settings);
    EXPECT_TRUE(again.Written.empty());
    EXPECT_TRUE(again.Failed.empty());

    profile.EnhancePointerPrecision = 0;
    profile.PointerSpeed = 1;
    PointerSettingsResult changed = ApplyPointerSettings(profile, settings);
    EXPECT_EQ(changed.Written, (std::vector<PointerSetting>{PointerSetting::Acceleration, PointerSetting::Speed}));
    EXPECT_EQ(Profile(), "flat");
    EXPECT_DOUBLE_EQ(Speed(), -1.0);
    EXPECT_EQ(log.str(), "");
}

// The desktops a user may run: GNOME's store, a store that takes no writes (a locked-down
// or unavailable one), no mouse schema at all (another desktop, none).
TEST(GnomePointerEnvironmentsTest, EachEnvironmentAnswersWhatItCanAndNothingCrashes) {
    test::TempDir empty;
    const std::string none = empty.path().string();
    struct Environment {
        const char* what;
        std::map<std::string, std::optional<std::string>> variables;
        std::vector<std::string> out;
        std::string err;
    };
    const std::vector<std::string> answered = {"acceleration on", "speed 10", "lines fail", "trails fail"};
    auto writes = [](const char* accel, const char* speed) {
        std::vector<std::string> lines;
        for (int round = 0; round < 2; ++round) {
            lines.push_back(std::string("write acceleration off ") + accel);
            lines.push_back(std::string("write speed 20 ") + speed);
            lines.push_back("write lines 3 refused");
            lines.push_back("write trails 0 refused");
        }
        return lines;
    };
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::string linesAndTrails =
        "pointer settings: the desktop did not take the new wheel scroll lines\n"
        "pointer settings: the desktop did not take the new pointer trails\n";
    const Environment environments[] = {
        {"memory store",
         {{"GSETTINGS_BACKEND", "memory"}},
         join({{"available 1"}, answered, writes("ok", "ok"),
               {"acceleration off", "speed 20", "lines fail", "trails fail"}}),
         linesAndTrails},
        {"read-only store",
         {{"GSETTINGS_BACKEND", "null"}},
         join({{"available 1"}, answered, writes("refused", "refused"), answered}),
         "pointer settings: the desktop did not take the new pointer acceleration\n"
         "pointer settings: the desktop did not take the new pointer speed\n" +
             linesAndTrails},
        {"no schema",
         {{"GSETTINGS_BACKEND", "memory"},
          {"GSETTINGS_SCHEMA_DIR", none},
          {"XDG_DATA_DIRS", none},
          {"XDG_DATA_HOME", none}},
         join({{"available 0", "acceleration fail", "speed fail", "lines fail", "trails fail"},
               writes("refused", "refused"),
               {"acceleration fail", "speed fail", "lines fail", "trails fail"}}),
         "pointer settings: the desktop did not take the new pointer acceleration\n"
         "pointer settings: the desktop did not take the new pointer speed\n" +
             linesAndTrails},
    };
    for (const Environment& e : environments) {
        SCOPED_TRACE(e.what);
        const test::ProcessResult result = test::RunProcess(QUELVARD_GNOME_POINTER_PROBE, {}, {e.variables, ""});
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.Lines(), e.out);
        EXPECT_EQ(result.err, e.err);
    }
}

}  // namespace
}  // namespace quelvard
