// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "profiles/profile_store.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

using Result = test::ProcessResult;

// Runs quelvardctl with --dir and the given words.
Result Ctl(const std::filesystem::path& dir, const std::vector<std::string>& words) {
    std::vector<std::string> args{"--dir", dir.string()};
    args.insert(args.end(), words.begin(), words.end());
    return test::RunProcess(QUELVARDCTL, args);
}

// The profile's raw bytes as held in memory. The tests compare .pro files byte for byte with it.
std::string Image(const TProfile& p) { return std::string(reinterpret_cast<const char*>(&p), sizeof p); }

TEST(Quelvardctl, InitCreatesTheFilesOfAFirstStart) {
    TempDir dir;
    Result r = Ctl(dir.path(), {"init"});
    ASSERT_EQ(r.code, 0) << r.err;
    // File numbers start at 1 and FactoryProfile indexes at 0, so Default1.pro holds
    // FactoryProfile(0).
    for (int i = 0; i < kProfileCount; ++i) {
        EXPECT_EQ(ReadFile(dir / ("config/Default" + std::to_string(i + 1) + ".pro")), Image(FactoryProfile(i)));
    }
    // Files written by init use CRLF line endings.
    EXPECT_NE(ReadFile(dir / "config.ini").find("BatteryValidMax=249\r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(dir / "currentDpi.ini"), "[Setting]\r\nDPI=-1\r\n");
}

TEST(Quelvardctl, ProfileShowJsonIsTheProfileInMemory) {
    TempDir dir;
    // Input files with LF endings are accepted.
    WriteFile(dir / "config.ini", "[Setting]\nCurrentProfile=1\n");
    WriteFile(dir / "currentDpi.ini", "[Setting]\nDPI=5\n");
    // "show 2" is the second profile; it is shown as loaded, with the DPI stage from
    // currentDpi.ini in place of the file's own.
    Result r = Ctl(dir.path(), {"profile", "show", "2", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["Name"], "Default2");
    EXPECT_EQ(j["DpiStage"], 5);  // the override shows
    EXPECT_EQ(j["ReportRate"], 4);
    EXPECT_EQ(j["LightColor"], nlohmann::json::array({0, 9, 0}));
    EXPECT_EQ(j["DpiStages"][1]["Color"], nlohmann::json::array({9, 4, 0}));
    EXPECT_EQ(j["DoubleClickTime"], 550);
    // With no edits the checksum is the factory profile's own.
    EXPECT_EQ(j["Checksum"], static_cast<int>(FactoryProfile(1).Checksum));
    ASSERT_EQ(j["Buttons"].size(), 13u);
    EXPECT_EQ(j["Buttons"][0]["Text"], "Click");
    EXPECT_EQ(j["Buttons"][0]["Function"]["KeyCode"], 135);
    EXPECT_EQ(j["Buttons"][5]["Function"]["Events"], nlohmann::json::array({0}));
    EXPECT_EQ(j["Buttons"][12]["Function"]["Button"], 12);
    EXPECT_EQ(j["Buttons"][12]["Text"], "DPI cycle");
    // The file itself is unchanged by the override.
    EXPECT_EQ(static_cast<std::uint8_t>(ReadFile(dir / "config/Default2.pro")[2229]), 2);
}

TEST(Quelvardctl, ExportResetImportRoundTrip) {
    TempDir dir;
    ASSERT_EQ(Ctl(dir.path(), {"init"}).code, 0);
    // Profile 3 is changed in two fields and given a new name.
    TProfile edited = FactoryProfile(2);
    edited.ReportRate = 8;
    WriteUtf16Field(edited.Name, 20, u"Qefault3");
    // The checksum is recomputed after the edits, so the image stays consistent with its own
    // checksum.
    edited.Checksum = ProfileChecksum(edited);
    WriteFile(dir / "config/Default3.pro", Image(edited));

    ASSERT_EQ(Ctl(dir.path(), {"profile", "export", "3", (dir / "out.pro").string()}).code, 0);
    // Export copies the slot's file exactly.
    EXPECT_EQ(ReadFile(dir / "out.pro"), Image(edited));

    // Import writes the same bytes into slot 5.
    ASSERT_EQ(Ctl(dir.path(), {"profile", "import", "5", (dir / "out.pro").string()}).code, 0);
    EXPECT_EQ(ReadFile(dir / "config/Default5.pro"), Image(edited));

    ASSERT_EQ(Ctl(dir.path(), {"profile", "reset", "3"}).code, 0);
    // Resetting one slot restores its factory bytes and leaves slot 5 with the imported profile.
    EXPECT_EQ(ReadFile(dir / "config/Default3.pro"), Image(FactoryProfile(2)));
    EXPECT_EQ(ReadFile(dir / "config/Default5.pro"), Image(edited));
    ASSERT_EQ(Ctl(dir.path(), {"profile", "reset", "all"}).code, 0);
    // "reset all" returns slot 5 to FactoryProfile(4) as well.
    EXPECT_EQ(ReadFile(dir / "config/Default5.pro"), Image(FactoryProfile(4)));
}

TEST(Quelvardctl, RefusedImportChangesNothing) {
    TempDir dir;
    ASSERT_EQ(Ctl(dir.path(), {"init"}).code, 0);
    // One byte past a valid image makes the file invalid. The import exits 1 and slot 1 stays the
    // factory profile.
    WriteFile(dir / "bad.pro", Image(FactoryProfile(0)) + "x");
    Result r = Ctl(dir.path(), {"profile", "import", "1", (dir / "bad.pro").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "quelvardctl: " + (dir / "bad.pro").string() + ": not a valid profile file\n");
    EXPECT_EQ(ReadFile(dir / "config/Default1.pro"), Image(FactoryProfile(0)));
}

TEST(Quelvardctl, ConfigShowReadsTheTemplateAndDerivesLevels) {
    TempDir dir;
    // The template supplies VID as hexadecimal, 0x1A2, and the battery voltage the levels are
    // derived from; the keys it omits take their defaults.
    WriteFile(dir / "config-set.ini", "[Setting]\nVID=1A2\nBatteryMaxVol=200\n");
    Result r = Ctl(dir.path(), {"config", "show", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["VID"], 0x1A2);
    EXPECT_EQ(j["PID"], 1);
    EXPECT_EQ(j["WWW"], "https://www.quelvard.example/");
    EXPECT_EQ(j["DPI Indicator"], 0);
    EXPECT_EQ(j["BatteryMinLevel"], 212);
    EXPECT_EQ(j["BatteryMaxLevel"], 212);
    Result text = Ctl(dir.path(), {"config", "show"});
    // The text form prints VID as four hexadecimal digits, padded with a zero.
    EXPECT_NE(text.out.find("VID=01A2\n"), std::string::npos) << text.out;
}

TEST(Quelvardctl, MacroListReplacesADamagedLibrary) {
    TempDir dir;
    std::filesystem::create_directory(dir / "config");
    // A damaged macro library is replaced: the listing is empty, and the file is rewritten at its
    // full size of 8804 bytes.
    WriteFile(dir / "config/macro.ted", "junk");
    Result r = Ctl(dir.path(), {"macro", "list", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::array());
    EXPECT_EQ(ReadFile(dir / "config/macro.ted").size(), 8804u);
}

// Writes that fail (root cannot be kept from writing into a folder, so the cases are
// files that are read-only or in the way) and files that cannot be read.
TEST(Quelvardctl, FailuresExitOneWithOneLineNamingTheFile) {
    namespace fs = std::filesystem;
    using Setup = std::function<void(const fs::path&)>;
    const Setup initialised = [](const fs::path& d) { ASSERT_EQ(Ctl(d, {"init"}).code, 0); };
    // Builds a setup that runs init and then makes the named file read-only.
    auto readOnly = [initialised](const char* name) {
        return Setup([initialised, name](const fs::path& d) {
            initialised(d);
            ::chmod((d / name).c_str(), 0444);
        });
    };
    // A regular file named "config" stands where the profile folder must be.
    const Setup configIsAFile = [](const fs::path& d) { WriteFile(d / "config", "in the way"); };
    struct Case {
        const char* name;
        Setup setup;
        // A word starting with '%' has that character replaced by the folder's path before the
        // run.
        std::vector<std::string> words;  // "%" stands for the folder
        const char* file;                // named in the message, relative to the folder
        const char* reason;
    };
    // The first case expects one line naming the first profile file and "(and 4 more files)", not
    // one line per file.
    const Case cases[] = {
        {"init, config/ is a file", configIsAFile, {"init"}, "config/Default1.pro", "(and 4 more files)"},
        {"reset, config/ is a file", configIsAFile, {"profile", "reset", "all"}, "config/Default1.pro", "config is not a folder"},
        {"reset of a read-only profile", readOnly("config/Default2.pro"), {"profile", "reset", "2"},
         "config/Default2.pro", "the file is read-only"},
        {"import into a read-only profile", readOnly("config/Default5.pro"),
         {"profile", "import", "5", "%/config/Default1.pro"}, "config/Default5.pro", "the file is read-only"},
        {"export over a read-only file", readOnly("config/Default4.pro"),
         {"profile", "export", "1", "%/config/Default4.pro"}, "config/Default4.pro", "the file is read-only"},
        {"init, config.ini is a folder", [](const fs::path& d) { fs::create_directory(d / "config.ini"); },
         {"init"}, "config.ini", "it is a folder, not a file"},
        {"import of a missing file", initialised, {"profile", "import", "1", "%/none.pro"}, "none.pro",
         "No such file or directory"},
        {"import of a FIFO", [initialised](const fs::path& d) {
             initialised(d);
             ASSERT_EQ(::mkfifo((d / "fifo.pro").c_str(), 0644), 0);
         },
         {"profile", "import", "1", "%/fifo.pro"}, "fifo.pro", "it is a FIFO, not a file"},
        {"show, currentDpi.ini is a FIFO", [](const fs::path& d) {
             ASSERT_EQ(::mkfifo((d / "currentDpi.ini").c_str(), 0644), 0);
         },
         {"profile", "show", "1"}, "currentDpi.ini", "it is a FIFO, not a file"},
        {"macro list, macro.ted is a FIFO", [](const fs::path& d) {
             fs::create_directory(d / "config");
             ASSERT_EQ(::mkfifo((d / "config/macro.ted").c_str(), 0644), 0);
         },
         {"macro", "list"}, "config/macro.ted", "it is a FIFO, not a file"},
    };
    // The file's bytes, or what stands in its place (reading a FIFO would wait for ever).
    auto contentOf = [](const fs::path& p) {
        // For anything but a regular file the kind number is compared instead, so a FIFO is never
        // opened and a missing file compares as "not found".
        return fs::is_regular_file(p) ? ReadFile(p) : "kind " + std::to_string(static_cast<int>(fs::status(p).type()));
    };
    for (const Case& c : cases) {
        TempDir dir;
        c.setup(dir.path());
        const std::string before = contentOf(dir / c.file);
        std::vector<std::string> words = c.words;
        for (std::string& w : words) {
            // For example "%/none.pro" becomes "<folder>/none.pro".
            if (w[0] == '%') w = dir.path().string() + w.substr(1);
        }
        Result r = Ctl(dir.path(), words);
        EXPECT_EQ(r.code, 1) << c.name;
        // rfind from position 0 checks that the message starts with the prefix.
        EXPECT_EQ(r.err.rfind("quelvardctl: ", 0), 0u) << c.name << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find((dir / c.file).string()), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(contentOf(dir / c.file), before) << c.name;
    }
}

TEST(Quelvardctl, InitCopiesTheTemplateOnlyWhenConfigIniIsMissing) {
    TempDir dir;
    WriteFile(dir / "config-set.ini", "[Setting]\nVID=1A2\n");
    // config.ini is a link to a file that does not exist yet.
    std::filesystem::create_symlink("elsewhere.ini", dir / "config.ini");
    // A dangling link counts as a config.ini: the template is not copied over it, the
    // keys are written through it.
    Result r = Ctl(dir.path(), {"init"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "config.ini"));
    // init writes through the link, so elsewhere.ini gets CRLF lines starting with its own VID,
    // not the template's 1A2.
    EXPECT_EQ(ReadFile(dir / "elsewhere.ini").rfind("[Setting]\r\nVID=1209\r\n", 0), 0u);
}

TEST(Quelvardctl, ExitCodesTellUsageFromFailure) {
    TempDir dir;
    struct Case {
        std::vector<std::string> words;
        int code;
    };
    // Wrong words exit 2: none at all, an unknown command, profile 6, an unknown option, a missing
    // path and an extra word. Failing file operations exit 1.
    const Case cases[] = {{{}, 2},
                          {{"frobnicate"}, 2},
                          {{"profile", "show", "6"}, 2},
                          {{"profile", "show", "1", "--bogus"}, 2},
                          {{"profile", "export", "1"}, 2},
                          {{"config", "show", "extra"}, 2},
                          {{"profile", "import", "1", "/nonexistent/x.pro"}, 1},
                          {{"profile", "export", "1", "/nonexistent/dir/x.pro"}, 1}};
    for (const Case& c : cases) {
        Result r = Ctl(dir.path(), c.words);
        EXPECT_EQ(r.code, c.code) << testing::PrintToString(c.words) << r.err;
        // Every case, whether usage error or failure, writes something to stderr.
        EXPECT_FALSE(r.err.empty());
    }
    // A VID that is not hexadecimal makes init exit 1, quoting the key and the value.
    WriteFile(dir / "config.ini", "[Setting]\nVID=xyz\n");
    Result bad = Ctl(dir.path(), {"init"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.err, "quelvardctl: " + (dir / "config.ini").string() +
                           ": \"VID\" = \"xyz\" is not a valid hexadecimal number\n");
}

}  // namespace
}  // namespace quelvard
