#include "core/configuration.h"

#include <gtest/gtest.h>

#include "core/ini_file.h"
#include "core/integer_text.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

const char* const kAllDefaults =
    "[Setting]\r\n"
    "VID=1209\r\n"
    "PID=0001\r\n"
    "CurrentProfile=0\r\n"
    "WWW=https://www.quelvard.example/\r\n"
    "Online=https://www.quelvard.example/\r\n"
    "Help=https://www.quelvard.example/\r\n"
    "Language=-1\r\n"
    "DPI Indicator=0\r\n"
    "BatteryMaxVol=420\r\n"
    "BatteryMinVol=300\r\n"
    "BatteryDetectPercent=50\r\n"
    "BatteryValidMin=0\r\n"
    "BatteryValidMax=249\r\n";

TEST(Configuration, FirstStartWritesEveryKeyWithItsDefault) {
    TempDir dir;
    const auto paths = AppPaths::Portable(dir.path());
    Configuration c = ReadConfiguration(paths);
    EXPECT_EQ(ReadFile(paths.ConfigIni()), kAllDefaults);
    EXPECT_EQ(c.Vid, 0x1209);
    EXPECT_EQ(c.Pid, 0x0001);
    EXPECT_EQ(c.Language, -1);
    EXPECT_EQ(c.Www, "https://www.quelvard.example/");
    EXPECT_EQ(c.BatteryMinLevel, 212);
    EXPECT_EQ(c.BatteryMaxLevel, 255);
    // A second start reads the same and writes nothing new.
    ReadConfiguration(paths);
    EXPECT_EQ(ReadFile(paths.ConfigIni()), kAllDefaults);
}

TEST(Configuration, TemplateIsCopiedThenCompleted) {
    TempDir dir;
    const auto paths = AppPaths::Portable(dir.path());
    WriteFile(dir / "config-set.ini", "; distributor\n[Setting]\nVID=1A2\nPID=beef\nWWW=\nLanguage=2\n");
    Configuration c = ReadConfiguration(paths);
    EXPECT_EQ(c.Vid, 0x1A2);
    EXPECT_EQ(c.Pid, 0xBEEF);
    EXPECT_EQ(c.Language, 2);
    EXPECT_EQ(ReadFile(paths.ConfigIni()),
              "; distributor\n[Setting]\nVID=1A2\nPID=beef\nWWW=https://www.quelvard.example/\n"
              "Language=2\nCurrentProfile=0\nOnline=https://www.quelvard.example/\n"
              "Help=https://www.quelvard.example/\nDPI Indicator=0\nBatteryMaxVol=420\n"
              "BatteryMinVol=300\nBatteryDetectPercent=50\nBatteryValidMin=0\nBatteryValidMax=249\n");
    // An existing config.ini is never replaced by the template.
    WriteFile(dir / "config-set.ini", "[Setting]\nVID=FFFF\n");
    EXPECT_EQ(ReadConfiguration(paths).Vid, 0x1A2);
}

TEST(Configuration, EmptyValueIsWrittenBackWithTheDefault) {
    TempDir dir;
    const auto ini = dir / "config.ini";
    WriteFile(ini, "[Setting]\nPID=\nLanguage=\n");
    EXPECT_EQ(ReadIntKey(ini, "PID", 0x1A2, true), 0x1A2);
    EXPECT_EQ(ReadIntKey(ini, "Language", -1, false), -1);
    EXPECT_EQ(ReadFile(ini), "[Setting]\nPID=01A2\nLanguage=-1\n");
}

TEST(Configuration, TextKeyWithEmptyDefaultIsNotWritten) {
    TempDir dir;
    const auto ini = dir / "config.ini";
    WriteFile(ini, "[Setting]\n");
    EXPECT_EQ(ReadTextKey(ini, "WWW", ""), "");
    EXPECT_EQ(ReadFile(ini), "[Setting]\n");
}

TEST(Configuration, MalformedIntegerRaisesConversionError) {
    for (const char* text : {"[Setting]\nVID=xyz\n", "[Setting]\nBatteryMaxVol=4.2\n", "[Setting]\nVID=0x12\n"}) {
        TempDir dir;
        WriteFile(dir / "config.ini", text);
        EXPECT_THROW(ReadConfiguration(AppPaths::Portable(dir.path())), ConversionError) << text;
    }
}

TEST(Configuration, StartProfileOutsideTheFiveFallsBackToTheFirst) {
    for (const char* value : {"5", "-1", "100"}) {
        TempDir dir;
        WriteFile(dir / "config.ini", std::string("[Setting]\nCurrentProfile=") + value + "\n");
        EXPECT_EQ(ReadConfiguration(AppPaths::Portable(dir.path())).CurrentProfile, 0) << value;
    }
    TempDir dir;
    WriteFile(dir / "config.ini", "[Setting]\nCurrentProfile=4\n");
    EXPECT_EQ(ReadConfiguration(AppPaths::Portable(dir.path())).CurrentProfile, 4);
}

struct BatteryCase {
    int minVol, maxVol, percent;
    int minLevel, maxLevel;
};

class BatteryLevelTest : public ::testing::TestWithParam<BatteryCase> {};

TEST_P(BatteryLevelTest, DerivesTruncatedClampedLevels) {
    const BatteryCase& b = GetParam();
    Configuration c;
    c.BatteryMinVol = b.minVol;
    c.BatteryMaxVol = b.maxVol;
    c.BatteryDetectPercent = b.percent;
    DeriveBatteryLevels(c);
    EXPECT_EQ(c.BatteryMinLevel, b.minLevel);
    EXPECT_EQ(c.BatteryMaxLevel, b.maxLevel);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatteryLevelTest,
                         ::testing::Values(BatteryCase{300, 420, 50, 212, 255},  // 212.5, 297.5
                                           BatteryCase{300, 200, 50, 212, 212},  // 141 raised to min
                                           BatteryCase{300, 400, 40, 170, 226},  // 170.0, 226.67
                                           BatteryCase{-100, 420, 50, 0, 255},
                                           BatteryCase{300, 2000000000, 100, 255, 255},
                                           BatteryCase{0, 0, 50, 0, 0}));

TEST(Configuration, SettingsWritesChangeOnlyTheirKeys) {
    TempDir dir;
    const auto paths = AppPaths::Portable(dir.path());
    ReadConfiguration(paths);
    WriteProfileSettings(paths, 3, 1);
    WriteLanguageSetting(paths, 2);
    std::string expected = kAllDefaults;
    auto replace = [&](const std::string& from, const std::string& to) {
        expected.replace(expected.find(from), from.size(), to);
    };
    replace("CurrentProfile=0", "CurrentProfile=3");
    replace("DPI Indicator=0", "DPI Indicator=1");
    replace("Language=-1", "Language=2");
    EXPECT_EQ(ReadFile(paths.ConfigIni()), expected);
}

TEST(Configuration, CurrentDpiDefaultsToMinusOneAndCreatesTheFile) {
    TempDir dir;
    const auto paths = AppPaths::Portable(dir.path());
    EXPECT_EQ(ReadCurrentDpi(paths), -1);
    EXPECT_EQ(ReadFile(paths.CurrentDpiIni()), "[Setting]\r\nDPI=-1\r\n");
    WriteFile(paths.CurrentDpiIni(), "[Setting]\nDPI=3\n");
    EXPECT_EQ(ReadCurrentDpi(paths), 3);
    WriteFile(paths.CurrentDpiIni(), "[Setting]\nDPI=abc\n");
    EXPECT_THROW(ReadCurrentDpi(paths), ConversionError);
}

}  // namespace
}  // namespace quelvard
