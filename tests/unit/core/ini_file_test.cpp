#include "core/ini_file.h"

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

struct ReadCase {
    const char* text;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: not found
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FindsValueAsWindowsWould) {
    const ReadCase& c = GetParam();
    auto ini = IniFile::FromText(c.text);
    auto value = ini.Find(c.section, c.key);
    if (c.expected == nullptr) {
        EXPECT_FALSE(value.has_value());
    } else {
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    ::testing::Values(
        ReadCase{"[Setting]\nVID=1209\n", "Setting", "VID", "1209"},
        ReadCase{"[setting]\nvid=1209\n", "SETTING", "Vid", "1209"},  // names ignore case
        ReadCase{"  [ Setting ]  \r\n  VID  =  12 09  \r\n", "Setting", "VID", "12 09"},
        ReadCase{"[Setting]\nVID=1\nVID=2\n", "Setting", "VID", "1"},  // first key wins
        ReadCase{"[A]\nk=1\n[A]\nk=2\nj=3\n", "A", "j", nullptr},      // first section wins
        ReadCase{"[A]\nk=\"quoted value\"\n", "A", "k", "quoted value"},
        ReadCase{"[A]\nk='x'\n", "A", "k", "x"},
        ReadCase{"[A]\nk=\"x'\n", "A", "k", "\"x'"},
        ReadCase{"[A]\nk=a=b\n", "A", "k", "a=b"},
        ReadCase{"[A]\nk=\n", "A", "k", ""},
        ReadCase{"[A]\n;k=1\n", "A", ";k", nullptr},  // comment lines are no keys
        ReadCase{"[A]\nk=1\n[B]\n", "B", "k", nullptr},
        ReadCase{"k=1\n[A]\n", "A", "k", nullptr},  // keys before any section belong to none
        ReadCase{"[A]\nk=1", "A", "k", "1"},        // no final line ending
        ReadCase{"[Setting]\nDPI Indicator=1\n", "setting", "dpi indicator", "1"}));

TEST(IniFile, ValueIsCutAt2047Characters) {
    const std::string longValue(3000, 'x');
    auto ini = IniFile::FromText("[A]\nk=" + longValue + "\n");
    EXPECT_EQ(ini.ReadString("A", "k", "").size(), 2047u);
}

TEST(IniFile, EnumeratesSectionsAndKeysInFileOrderOnce) {
    auto ini = IniFile::FromText("[B]\nz=1\n\n;c\na=2\nZ=3\n[a]\n[b]\ny=4\n[A]\n");
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"B", "a"}));
    EXPECT_EQ(ini.Keys("b"), (std::vector<std::string>{"z", "a"}));
    EXPECT_TRUE(ini.Keys("missing").empty());
}

struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

class IniWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, RewritesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    TempDir dir;
    const auto file = dir / "x.ini";
    if (c.before) WriteFile(file, c.before);
    IniFile ini(file);
    ini.WriteString(c.section, c.key, c.value);
    EXPECT_EQ(ReadFile(file), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteTest,
    ::testing::Values(
        WriteCase{"NewFile", nullptr, "Setting", "VID", "1209", "[Setting]\r\nVID=1209\r\n"},
        WriteCase{"InPlaceKeepsOtherBytes", "; top\n[Setting]\nA = 1\r\nVID = old \nB=2\n", "setting",
                  "vid", "new", "; top\n[Setting]\nA = 1\r\nVID =new\nB=2\n"},
        WriteCase{"AppendsKeyAfterLastKeyOfSection", "[A]\nk=1\n\n[B]\nj=2\n", "A", "n", "5",
                  "[A]\nk=1\nn=5\n\n[B]\nj=2\n"},
        WriteCase{"AppendsKeyToEmptySection", "[A]\n[B]\n", "A", "n", "5", "[A]\nn=5\n[B]\n"},
        WriteCase{"AppendsSectionAtEnd", "[A]\r\nk=1", "Setting", "DPI", "-1",
                  "[A]\r\nk=1\r\n[Setting]\r\nDPI=-1\r\n"},
        WriteCase{"WritesEmptyValue", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
        WriteCase{"FirstDuplicateIsChanged", "[A]\nk=1\nk=2\n", "A", "K", "9", "[A]\nk=9\nk=2\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, FailedWriteNamesTheFile) {
    TempDir dir;
    WriteFile(dir / "plain", "not a folder");
    const auto file = dir / "plain" / "config.ini";
    IniFile ini(file);
    try {
        ini.WriteString("Setting", "VID", "1209");
        FAIL() << "no error";
    } catch (const FileWriteError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace quelvard
