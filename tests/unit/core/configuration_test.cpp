// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/configuration.h"

#include <sys/stat.h>

#include <chrono>

#include <gtest/gtest.h>

#include "core/ini_file.h"
#include "core/integer_text.h"
#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The whole config.ini that a first start writes into an empty folder: every [Setting] key in this
// order, with CRLF line endings. Other tests compare against it byte for byte, so its key order
// must match the order in which the defaults are written.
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

// ReadConfiguration on an empty portable folder creates config.ini from the defaults and returns
// them parsed. VID and PID are read as hexadecimal, so "1209" gives 0x1209. The battery levels are
// derived from the voltage keys: 300, 420 and 50 give 212 and 255, as in the BatteryLevelTest
// cases.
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
    // Comparing the whole text again shows that the second read added no key and changed no byte.
    EXPECT_EQ(ReadFile(paths.ConfigIni()), kAllDefaults);
}

// When config.ini is absent, config-set.ini is copied to it, and each missing key is then appended
// after the last key of [Setting], using the template's own LF endings. An empty value such as
// "WWW=" is filled with its default where it stands. Comment lines and given values, such as the
// lowercase "PID=beef", are kept as written.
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
    // With config.ini present, the changed template is ignored, so VID stays 0x1A2 and does not
    // become 0xFFFF.
    EXPECT_EQ(ReadConfiguration(paths).Vid, 0x1A2);
}

// ReadIntKey takes the file, key, default and a hexadecimal flag. An empty value returns the
// default and writes it back: in hexadecimal when the flag is true (0x1A2 becomes 01A2) and in
// decimal otherwise (-1).
TEST(Configuration, EmptyValueIsWrittenBackWithTheDefault) {
    TempDir dir;
    const auto ini = dir / "config.ini";
    WriteFile(ini, "[Setting]\nPID=\nLanguage=\n");
    EXPECT_EQ(ReadIntKey(ini, "PID", 0x1A2, true), 0x1A2);
    EXPECT_EQ(ReadIntKey(ini, "Language", -1, false), -1);
    EXPECT_EQ(ReadFile(ini), "[Setting]\nPID=01A2\nLanguage=-1\n");
}

// A text key whose default is empty returns "" and leaves the file untouched, so a key is only
// added when there is something to add.
TEST(Configuration, TextKeyWithEmptyDefaultIsNotWritten) {
    TempDir dir;
    const auto ini = dir / "config.ini";
    WriteFile(ini, "[Setting]\n");
    EXPECT_EQ(ReadTextKey(ini, "WWW", ""), "");
    EXPECT_EQ(ReadFile(ini), "[Setting]\n");
}

// The message is the file's path followed by the quoted key and the quoted raw text. Hexadecimal
// keys reject a 0x prefix and inner spaces, and decimal keys reject a fraction. The PID case shows
// that the quotes and the spaces around "=" are removed before the text is checked.
TEST(Configuration, MalformedIntegerRaisesConversionErrorNamingFileKeyAndText) {
    struct Case {
        const char* text;
        const char* message;  // after the file's path
    };
    const Case cases[] = {
        {"[Setting]\nVID=xyz\n", ": \"VID\" = \"xyz\" is not a valid hexadecimal number"},
        {"[Setting]\nBatteryMaxVol=4.2\n", ": \"BatteryMaxVol\" = \"4.2\" is not a valid number"},
        {"[Setting]\nVID=0x12\n", ": \"VID\" = \"0x12\" is not a valid hexadecimal number"},
        {"[Setting]\nPID = \"12 34\"\n", ": \"PID\" = \"12 34\" is not a valid hexadecimal number"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / "config.ini", c.text);
        try {
            ReadConfiguration(AppPaths::Portable(dir.path()));
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the next case.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), (dir / "config.ini").string() + c.message);
        }
    }
}

// A folder named config.ini makes the first read fail at the write step. The FileWriteError
// message joins "Unable to write to", the path and the reason.
TEST(Configuration, ConfigIniThatIsAFolderIsReportedByName) {
    TempDir dir;
    std::filesystem::create_directory(dir / "config.ini");
    try {
        ReadConfiguration(AppPaths::Portable(dir.path()));
        FAIL() << "no error";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + (dir / "config.ini").string() +
                                             ": it is a folder, not a file");
    }
}

// A UTF-16LE config.ini with a byte order mark is parsed, and the missing keys are appended in the
// same encoding, with the mark and CRLF endings kept.
TEST(Configuration, Utf16ConfigIniIsReadAndCompletedInUtf16) {
    // Builds the bytes with the FF FE mark first, then each code unit low byte first.
    auto utf16 = [](std::u16string_view t) {
        std::string bytes = "\xFF\xFE";
        for (char16_t u : t) bytes += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        return bytes;
    };
    TempDir dir;
    WriteFile(dir / "config.ini", utf16(u"[Setting]\r\nVID=1A2\r\nLanguage=1\r\n"));
    const Configuration c = ReadConfiguration(AppPaths::Portable(dir.path()));
    EXPECT_EQ(c.Vid, 0x1A2);
    EXPECT_EQ(c.Language, 1);
    EXPECT_EQ(ReadFile(dir / "config.ini"),
              utf16(u"[Setting]\r\nVID=1A2\r\nLanguage=1\r\nPID=0001\r\nCurrentProfile=0\r\n"
                    u"WWW=https://www.quelvard.example/\r\nOnline=https://www.quelvard.example/\r\n"
                    u"Help=https://www.quelvard.example/\r\nDPI Indicator=0\r\nBatteryMaxVol=420\r\n"
                    u"BatteryMinVol=300\r\nBatteryDetectPercent=50\r\nBatteryValidMin=0\r\n"
                    u"BatteryValidMax=249\r\n"));
}

// A template that is not a regular file raises FileReadError before anything is written. A FIFO is
// used because opening one to read would block, so the call returning at all shows that it was
// refused by its type.
TEST(Configuration, TemplateThatCannotBeReadIsAnErrorAndMakesNoConfigIni) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "config-set.ini").c_str(), 0644), 0);
    try {
        ReadConfiguration(AppPaths::Portable(dir.path()));
        FAIL() << "no error";
    } catch (const FileReadError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to read " + (dir / "config-set.ini").string() +
                                             ": it is a FIFO, not a file");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "config.ini"));
}

// The leftover follows the temporary naming: a dot, the file name, a dot and six characters. It is
// backdated by an hour so that it counts as stale.
TEST(Configuration, LeftoverOfAnInterruptedCopyIsNeitherTakenNorKept) {
    TempDir dir;
    WriteFile(dir / "config-set.ini", "[Setting]\nVID=1A2\n");
    // What a copy killed half-way leaves: its temporary file, and no config.ini.
    WriteFile(dir / ".config.ini.k1ll3d", "[Sett");
    std::filesystem::last_write_time(dir / ".config.ini.k1ll3d",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(ReadConfiguration(AppPaths::Portable(dir.path())).Vid, 0x1A2);
    // rfind with position 0 checks that config.ini starts with the template's key followed by the
    // appended PID default, so it was not built from the half-written leftover.
    EXPECT_EQ(ReadFile(dir / "config.ini").rfind("[Setting]\nVID=1A2\nPID=0001\n", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / ".config.ini.k1ll3d"));
}

// CurrentProfile is kept only from 0 to 4; values above, below or far outside fall back to 0.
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

// The inputs are two voltages and a percent; the outputs are the expected levels, each from 0 to
// 255.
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
    // DeriveBatteryLevels reads only BatteryMinVol, BatteryMaxVol and BatteryDetectPercent here,
    // and fills in both level fields.
    DeriveBatteryLevels(c);
    EXPECT_EQ(c.BatteryMinLevel, b.minLevel);
    EXPECT_EQ(c.BatteryMaxLevel, b.maxLevel);
}

// The trailing comments give the unrounded levels. Fractions are cut, not rounded (212.5 becomes
// 212, 226.67 becomes 226). A maximum below the minimum is raised to it. A negative result becomes
// 0, and results above 255, even from a voltage of 2000000000, are held at 255.
INSTANTIATE_TEST_SUITE_P(Cases, BatteryLevelTest,
                         ::testing::Values(BatteryCase{300, 420, 50, 212, 255},  // 212.5, 297.5
                                           BatteryCase{300, 200, 50, 212, 212},  // 141 raised to min
                                           BatteryCase{300, 400, 40, 170, 226},  // 170.0, 226.67
                                           BatteryCase{-100, 420, 50, 0, 255},
                                           BatteryCase{300, 2000000000, 100, 255, 255},
                                           BatteryCase{0, 0, 50, 0, 0}));

// WriteProfileSettings(paths, 3, 1) sets CurrentProfile and DPI Indicator, and
// WriteLanguageSetting sets Language. Each value changes in place, so the rest of the default file
// stays the same, byte for byte.
TEST(Configuration, SettingsWritesChangeOnlyTheirKeys) {
    TempDir dir;
    const auto paths = AppPaths::Portable(dir.path());
    ReadConfiguration(paths);
    WriteProfileSettings(paths, 3, 1);
    WriteLanguageSetting(paths, 2);
    std::string expected = kAllDefaults;
    // Only the first occurrence is replaced, which is enough because each searched text appears
    // once in kAllDefaults.
    auto replace = [&](const std::string& from, const std::string& to) {
        expected.replace(expected.find(from), from.size(), to);
    };
    replace("CurrentProfile=0", "CurrentProfile=3");
    replace("DPI Indicator=0", "DPI Indicator=1");
    replace("Language=-1", "Language=2");
    EXPECT_EQ(ReadFile(paths.ConfigIni()), expected);
}

// ReadCurrentDpi reads DPI from its own file and creates that file with "DPI=-1" and CRLF endings
// when it is absent. A non-numeric value raises ConversionError rather than falling back to the
// default.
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
