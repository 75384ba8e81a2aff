// SPDX-License-Identifier: GPL-3.0-or-later
// quelvardctl app list|set|remove|on|off, run in fresh application directories.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using Result = test::ProcessResult;

// Runs quelvardctl with "--dir" and the test's folder ahead of the given words, so every call
// reads and writes only that folder. It returns the exit code, stdout and stderr as
// test::ProcessResult.
Result Ctl(const fs::path& dir, const std::vector<std::string>& words) {
    std::vector<std::string> args{"--dir", dir.string()};
    args.insert(args.end(), words.begin(), words.end());
    return test::RunProcess(QUELVARDCTL, args);
}

// The rules file every test expects inside the folder. Error messages name it by this full path,
// so the expected texts are built from it too.
fs::path RulesFile(const TempDir& dir) { return dir / "config/app-profiles.conf"; }

TEST(QuelvardctlApp, SetListRemoveAndSwitching) {
    TempDir dir;
    Result empty = Ctl(dir.path(), {"app", "list"});
    ASSERT_EQ(empty.code, 0) << empty.err;
    EXPECT_EQ(empty.out, "switching: on\n");
    EXPECT_FALSE(fs::exists(RulesFile(dir)));  // reading makes nothing

    // Each of these five commands must exit 0 and print nothing. The fourth gives an id already
    // set in another case; the later listing shows it took the first rule's place with the new
    // spelling and profile.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"app", "set", "Firefox", "2"},
             {"app", "set", "steam_app_570", "5"},
             {"app", "set", "my game = #1", "1"},
             {"app", "set", "FIREFOX", "3"},  // the same id in another case: replaced
             {"app", "off"}}) {
        Result r = Ctl(dir.path(), words);
        // PrintToString puts the failing word list into the message, so a failure shows which
        // command it was.
        ASSERT_EQ(r.code, 0) << testing::PrintToString(words) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
    }
    Result list = Ctl(dir.path(), {"app", "list"});
    ASSERT_EQ(list.code, 0) << list.err;
    // The listing shows the switching line, then one "N ID" line per rule in file order; "3
    // FIREFOX" stays first, where "Firefox" was set. An id with spaces, '=' and '#' comes back
    // whole.
    EXPECT_EQ(list.out, "switching: off\n3 FIREFOX\n5 steam_app_570\n1 my game = #1\n");

    Result json = Ctl(dir.path(), {"app", "list", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // The JSON form carries the file path, the switching flag as a boolean and the rules in the
    // same order as the text listing, so index 2 is "my game = #1".
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["File"], RulesFile(dir).string());
    EXPECT_EQ(j["Switching"], false);
    ASSERT_EQ(j["Rules"].size(), 3u);
    EXPECT_EQ(j["Rules"][2]["AppId"], "my game = #1");
    EXPECT_EQ(j["Rules"][2]["Profile"], 1);

    // Removal matches the id without regard to case: "firefox" removes the rule stored as
    // "FIREFOX".
    ASSERT_EQ(Ctl(dir.path(), {"app", "remove", "firefox"}).code, 0);
    ASSERT_EQ(Ctl(dir.path(), {"app", "on"}).code, 0);
    Result after = Ctl(dir.path(), {"app", "list"});
    EXPECT_EQ(after.out, "switching: on\n5 steam_app_570\n1 my game = #1\n");
    // The file is text a user can read and edit.
    const std::string text = ReadFile(RulesFile(dir));
    // The search starts with "\n", so the setting must begin a line; other text may come before
    // it, and the rules follow it, one per line.
    EXPECT_NE(text.find("\nswitching = on\n5 steam_app_570\n1 my game = #1\n"), std::string::npos) << text;

    Result absent = Ctl(dir.path(), {"app", "remove", "firefox"});
    EXPECT_EQ(absent.code, 1);
    EXPECT_EQ(absent.err, "quelvardctl: " + RulesFile(dir).string() + ": no rule for \"firefox\"\n");
    EXPECT_EQ(ReadFile(RulesFile(dir)), text);
}

TEST(QuelvardctlApp, RefusesAnythingButOneToFiveAndChangesNothing) {
    TempDir dir;
    // A rule is set first, so the file exists and its text can be compared after every refused
    // command.
    ASSERT_EQ(Ctl(dir.path(), {"app", "set", "gimp", "4"}).code, 0);
    const std::string before = ReadFile(RulesFile(dir));
    struct Case {
        std::vector<std::string> words;
        int code;
        const char* message;  // in stderr
    };
    // Malformed words exit 2: a profile that is not exactly one digit from 1 to 5 (a leading
    // space, a leading zero, a decimal and the empty string are all refused), a wrong word count,
    // an unknown option and an unknown subcommand. An id that is given but unusable exits 1:
    // empty, containing a lone high byte that is not UTF-8, or 1001 bytes when the limit is 1000.
    const Case cases[] = {
        {{"app", "set", "gimp", "0"}, 2, "profile number must be 1..5, not '0'"},
        {{"app", "set", "gimp", "6"}, 2, "profile number must be 1..5, not '6'"},
        {{"app", "set", "gimp", "x"}, 2, "profile number must be 1..5, not 'x'"},
        {{"app", "set", "gimp", "1.5"}, 2, "profile number must be 1..5, not '1.5'"},
        {{"app", "set", "gimp", " 3"}, 2, "profile number must be 1..5, not ' 3'"},
        {{"app", "set", "gimp", "03"}, 2, "profile number must be 1..5, not '03'"},
        {{"app", "set", "gimp", ""}, 2, "profile number must be 1..5, not ''"},
        {{"app", "set", "gimp"}, 2, "app set APP-ID N"},
        {{"app", "set", "gimp", "1", "2"}, 2, "app set APP-ID N"},
        {{"app", "set", "", "1"}, 1, "the application id is empty"},
        {{"app", "set", "caf\xe9", "1"}, 1, "the application id is not UTF-8 text"},
        {{"app", "set", std::string(1001, 'a'), "1"}, 1, "the application id is longer than 1000 bytes"},
        {{"app", "remove"}, 2, "app remove APP-ID"},
        {{"app", "on", "now"}, 2, "wrong number of arguments"},
        {{"app", "list", "--bogus"}, 2, "unknown option --bogus"},
        {{"app", "frobnicate"}, 2, "unknown app subcommand 'frobnicate'"},
        {{"app"}, 2, "app needs a subcommand"},
    };
    for (const Case& c : cases) {
        Result r = Ctl(dir.path(), c.words);
        EXPECT_EQ(r.code, c.code) << testing::PrintToString(c.words) << r.err;
        // Only part of the message is checked, so the prefix and the file path around it do not
        // matter here.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << testing::PrintToString(c.words) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // This single check after the loop covers every case, since no refused command may have
    // changed the file.
    EXPECT_EQ(ReadFile(RulesFile(dir)), before);
}

// A hand-edited file: every command that reads it names each bad line on stderr, the good
// rules count, and a change keeps the bad lines and comments where they were.
TEST(QuelvardctlApp, BadLinesAreNamedAndKept) {
    TempDir dir;
    fs::create_directory(dir / "config");
    const std::string text = "# mine\n2 firefox\n7 gimp\nfirefox 3\n2 FIREFOX\n";
    WriteFile(RulesFile(dir), text);
    const std::string file = RulesFile(dir).string();
    // Warnings give 1-based line numbers and come in line order. For a repeated id the earlier
    // line counts, unlike "app set", which replaces a rule in place.
    const std::string warnings = "quelvardctl: " + file + ":3: profile 7 is not one of 1..5\n" +
                                 "quelvardctl: " + file +
                                 ":4: not a rule (N APP-ID), a setting (switching = on|off) or a comment\n" +
                                 "quelvardctl: " + file + ":5: a second rule for \"FIREFOX\"; the one on line 2 counts\n";
    Result list = Ctl(dir.path(), {"app", "list", "--json"});
    ASSERT_EQ(list.code, 0) << list.err;
    // The bad lines are warnings, not failures: the command still exits 0, and the JSON counts
    // only the one good rule.
    EXPECT_EQ(list.err, warnings);
    EXPECT_EQ(nlohmann::json::parse(list.out)["Rules"].size(), 1u);

    Result set = Ctl(dir.path(), {"app", "set", "blender", "4"});
    ASSERT_EQ(set.code, 0);
    // "app set" reads the file before changing it, so it prints the same warnings.
    EXPECT_EQ(set.err, warnings);
    // A new id is appended at the end, and every earlier line, bad ones included, is kept exactly.
    EXPECT_EQ(ReadFile(RulesFile(dir)), text + "4 blender\n");

    ASSERT_EQ(Ctl(dir.path(), {"app", "set", "Firefox", "1"}).code, 0);
    EXPECT_EQ(ReadFile(RulesFile(dir)), "# mine\n1 Firefox\n7 gimp\nfirefox 3\n2 FIREFOX\n4 blender\n");
}

// What stands where the file should be: one line naming it and the reason, exit 1, and it
// stays as it was.
TEST(QuelvardctlApp, AFileThatCannotBeReadIsNamedAndKept) {
    struct Case {
        const char* name;
        // Puts the obstacle at the rules file's path; "reason" is the text expected after the path
        // in the message.
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder, not a file"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "it is a FIFO, not a file"},
        {"symbolic link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "Too many levels of symbolic links"},
    };
    // One command that reads and three that write. Each must fail with the same read error, since
    // every one reads the file first.
    const std::vector<std::vector<std::string>> commands = {
        {"app", "list"}, {"app", "set", "gimp", "2"}, {"app", "remove", "gimp"}, {"app", "off"}};
    for (const Case& c : cases) {
        // A new folder for each case, so one case's obstacle cannot affect the next.
        TempDir dir;
        fs::create_directory(dir / "config");
        c.make(RulesFile(dir));
        // symlink_status looks at the link itself; following the looping link would fail instead
        // of giving its type.
        const fs::file_type kind = fs::symlink_status(RulesFile(dir)).type();
        for (const auto& words : commands) {
            Result r = Ctl(dir.path(), words);
            EXPECT_EQ(r.code, 1) << c.name << testing::PrintToString(words);
            EXPECT_EQ(r.err, "quelvardctl: Unable to read " + RulesFile(dir).string() + ": " + c.reason + "\n")
                << c.name << testing::PrintToString(words);
        }
        // After all four commands the obstacle is still the same kind of entry: no command removed
        // it or replaced it with a file.
        EXPECT_EQ(fs::symlink_status(RulesFile(dir)).type(), kind) << c.name;
    }
}

// A file that cannot be written (read-only; root cannot be kept out of a folder) is named
// with the reason and stays as it was.
TEST(QuelvardctlApp, AReadOnlyFileIsNamedAndKept) {
    TempDir dir;
    ASSERT_EQ(Ctl(dir.path(), {"app", "set", "gimp", "4"}).code, 0);
    const std::string before = ReadFile(RulesFile(dir));
    ::chmod(RulesFile(dir).c_str(), 0444);
    // With the mode at 0444 the write is refused with "the file is read-only". Afterwards the mode
    // is put back to 0644.
    Result r = Ctl(dir.path(), {"app", "set", "gimp", "2"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "quelvardctl: Unable to write to " + RulesFile(dir).string() + ": the file is read-only\n");
    EXPECT_EQ(ReadFile(RulesFile(dir)), before);
    ::chmod(RulesFile(dir).c_str(), 0644);
}

}  // namespace
}  // namespace quelvard
