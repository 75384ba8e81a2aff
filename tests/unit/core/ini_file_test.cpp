// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ini_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The INI text, the section and key to look up, and the expected value.
struct ReadCase {
    const char* text;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: not found
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

// FromText parses text without touching a file. Find returns an empty optional when the section or
// key is absent.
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

// The cases show the lookup rules. Names compare without case, and spaces around names, brackets
// and values are trimmed while inner spaces stay. The first matching key and the first matching
// section win. One pair of matching quotes is removed, and only the first "=" splits key from
// value. Lines starting with ";" are comments, and keys before any section belong to none.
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

// ReadString cuts a 3000-character value to its first 2047 characters.
TEST(IniFile, ValueIsCutAt2047Characters) {
    const std::string longValue(3000, 'x');
    auto ini = IniFile::FromText("[A]\nk=" + longValue + "\n");
    EXPECT_EQ(ini.ReadString("A", "k", "").size(), 2047u);
}

// Each name is listed once, in first-seen order, matching without case. The later [a], [b] and [A]
// add no section, Z repeats z, and Keys("b") gives only the keys of the first [B]. Blank and ";"
// lines add nothing.
TEST(IniFile, EnumeratesSectionsAndKeysInFileOrderOnce) {
    auto ini = IniFile::FromText("[B]\nz=1\n\n;c\na=2\nZ=3\n[a]\n[b]\ny=4\n[A]\n");
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"B", "a"}));
    EXPECT_EQ(ini.Keys("b"), (std::vector<std::string>{"z", "a"}));
    EXPECT_TRUE(ini.Keys("missing").empty());
}

// A null "before" means no file exists before the write; "after" is the whole expected file.
struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

class IniWriteTest : public ::testing::TestWithParam<WriteCase> {};

// WriteString writes the file before returning, so reading it right away shows the result.
TEST_P(IniWriteTest, RewritesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    TempDir dir;
    const auto file = dir / "x.ini";
    if (c.before) WriteFile(file, c.before);
    IniFile ini(file);
    ini.WriteString(c.section, c.key, c.value);
    EXPECT_EQ(ReadFile(file), c.after);
}

// The cases show the edit rules. A value is replaced after the "=" while the key's spelling and
// the line's own ending stay. A new key goes after the last key of its section, before any blank
// lines. A new section goes at the end, adding the file's CRLF ending to an unterminated last
// line. A new file uses CRLF, and only the first duplicate changes.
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

// A plain file stands where the folder should be, so the write must fail, and the message must
// contain the full path.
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

// Writes each code unit low byte first, with no mark; callers add FF FE themselves.
std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

// Files in the encodings a user's tools write: read as Windows would, written back in the
// encoding they came in.
struct EncodingCase {
    const char* name;
    std::string before;
    // This is the whole file after VID is read and PID is written.
    std::string after;  // after VID is read and PID is written
};

class IniEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

// The file is compared whole, which shows that the mark, the encoding and the line endings all
// come back unchanged. A fresh IniFile then reads the new key.
TEST_P(IniEncodingTest, ReadsAndKeepsTheFilesEncoding) {
    const EncodingCase& c = GetParam();
    TempDir dir;
    const auto file = dir / "config.ini";
    WriteFile(file, c.before);
    IniFile ini(file);
    EXPECT_EQ(ini.ReadString("Setting", "VID", ""), "1A2");
    EXPECT_EQ(ini.ReadString("Setting", "WWW", ""), "https://例え.example/");
    ini.WriteString("Setting", "PID", "0001");
    EXPECT_EQ(ReadFile(file), c.after);
    EXPECT_EQ(IniFile(file).ReadString("setting", "pid", ""), "0001");
}

// The cases differ only in encoding, and the non-ASCII WWW value shows that text is read back as
// UTF-8 whatever the file's encoding.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniEncodingTest,
    ::testing::Values(
        EncodingCase{"Utf16LeWithMark",
                     "\xFF\xFE" + Utf16Le(u"[Setting]\r\nVID=1A2\r\nWWW=https://例え.example/\r\n"),
                     "\xFF\xFE" + Utf16Le(u"[Setting]\r\nVID=1A2\r\nWWW=https://例え.example/\r\nPID=0001\r\n")},
        EncodingCase{"Utf8WithMark", "\xEF\xBB\xBF[Setting]\nVID=1A2\nWWW=https://例え.example/\n",
                     "\xEF\xBB\xBF[Setting]\nVID=1A2\nWWW=https://例え.example/\nPID=0001\n"},
        EncodingCase{"Utf8", "[Setting]\nVID=1A2\nWWW=https://例え.example/\n",
                     "[Setting]\nVID=1A2\nWWW=https://例え.example/\nPID=0001\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A UTF-16 file whose bytes would not convert back unchanged can still be read. WriteString then
// throws, and the file keeps its exact bytes.
TEST(IniFile, Utf16TextThatCannotBeKeptIsNotWritten) {
    TempDir dir;
    const auto file = dir / "config.ini";
    // A lone surrogate and an odd last byte: a write could not give them back.
    for (const std::string& tail : {Utf16Le(u"x=") + std::string("\x00\xD8", 2), std::string("\x41")}) {
        const std::string bytes = "\xFF\xFE" + Utf16Le(u"[Setting]\r\nVID=1A2\r\n") + tail;
        WriteFile(file, bytes);
        IniFile ini(file);
        EXPECT_EQ(ini.ReadString("Setting", "VID", ""), "1A2");
        EXPECT_THROW(ini.WriteString("Setting", "PID", "0001"), FileWriteError);
        EXPECT_EQ(ReadFile(file), bytes);
    }
}

// A FIFO or folder in place of the file gives an IniFile that reads nothing and records why in
// ReadProblem. A later WriteString throws with that same reason, and the lstat check below shows
// the FIFO and the folder are left as they were.
TEST(IniFile, WhatCannotBeReadReadsAsEmptyAndIsNeverWritten) {
    TempDir dir;
    const auto fifo = dir / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto folder = dir / "folder.ini";
    std::filesystem::create_directory(folder);
    for (const auto& file : {fifo, folder}) {
        IniFile ini(file);  // returns at once: a FIFO is not waited on
        EXPECT_FALSE(ini.Find("Setting", "VID").has_value());
        EXPECT_FALSE(ini.ReadProblem().empty());
        try {
            ini.WriteString("Setting", "VID", "1209");
            FAIL() << "written";
        } catch (const FileWriteError& e) {
            EXPECT_EQ(e.File(), file);
            EXPECT_EQ(e.Reason(), ini.ReadProblem());
        }
    }
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace quelvard
