// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_rules/app_rules_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace quelvard {
namespace {

namespace fs = std::filesystem;

// A rule as a case writes it: the id and the profile number as it stands in the file, which is one
// more than AppRule's ProfileIndex.
struct Expected {
    const char* id;
    int profile;  // 1..5 as written
};

// Lists rules in document order and adds 1 to each ProfileIndex, so cases can be written with file
// numbers. The ids point into rules, so the result must not outlive it.
std::vector<Expected> RulesOf(const AppRules& rules) {
    std::vector<Expected> out;
    for (const AppRule& r : rules.Rules()) out.push_back({r.AppId.c_str(), r.ProfileIndex + 1});
    return out;
}

// Compares the text of the ids rather than the pointers, so EXPECT_EQ can compare whole vectors.
// PrintTo gives gtest a readable form of a mismatch.
bool operator==(const Expected& a, const Expected& b) { return std::string(a.id) == b.id && a.profile == b.profile; }
void PrintTo(const Expected& e, std::ostream* out) { *out << e.profile << " '" << e.id << "'"; }

TEST(AppRulesFile, ReadsRulesAndReportsEachBadLineWithItsNumber) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Expected> rules;
        bool switching;
        std::vector<std::string> problems;  // "LINE: reason"
    };
    // The id alone is kAppRulesLineLimit bytes long, so the line, with its "1 " in front, is two
    // bytes over the limit.
    const std::string longLine = "1 " + std::string(kAppRulesLineLimit, 'a');
    const Case cases[] = {
        {"empty", "", {}, true, {}},
        {"comments and blanks", "# x\n\n   \t\n  # 6 nothing\n", {}, true, {}},
        {"rules", "switching = off\n2 firefox\n5\tsteam_app_570\n", {{"firefox", 2}, {"steam_app_570", 5}}, false, {}},
        {"spacing and line ends", "  switching=on \r\n3   Org.Gnome.Terminal \t\r\n1 last", {{"Org.Gnome.Terminal", 3}, {"last", 1}},
         true, {}},
        {"ids hold spaces, = and #", "1 my game = #1\n2 a\\\\b\n3 \\x20padded\\x20\n",
         {{"my game = #1", 1}, {"a\\b", 2}, {" padded ", 3}}, true, {}},
        {"profile out of range", "0 a\n6 b\n12 c\n05 d\n4 e\n", {{"e", 4}}, true,
         {"1: profile 0 is not one of 1..5", "2: profile 6 is not one of 1..5", "3: profile 12 is not one of 1..5",
          "4: profile 05 is not one of 1..5"}},
        {"no id", "3\n3   \n", {}, true,
         {"1: no application id after the profile number", "2: no application id after the profile number"}},
        {"unknown lines", "firefox = 2\nrule 2 x\n2x y\n-1 z\nswitchingly = on\n", {}, true,
         {"1: not a rule (N APP-ID), a setting (switching = on|off) or a comment",
          "2: not a rule (N APP-ID), a setting (switching = on|off) or a comment",
          "3: not a rule (N APP-ID), a setting (switching = on|off) or a comment",
          "4: not a rule (N APP-ID), a setting (switching = on|off) or a comment",
          "5: not a rule (N APP-ID), a setting (switching = on|off) or a comment"}},
        {"bad switching", "switching = yes\nswitching\nswitching = off\nswitching = on\n", {}, false,
         {"1: switching must be \"on\" or \"off\"", "2: switching must be \"on\" or \"off\"",
          "4: a second switching line; the one on line 3 counts"}},
        {"repeated id in another case", "2 Firefox\n3 FIREFOX\n4 firefox\n", {{"Firefox", 2}}, true,
         {"2: a second rule for \"FIREFOX\"; the one on line 1 counts",
          "3: a second rule for \"firefox\"; the one on line 1 counts"}},
        {"not UTF-8", "1 caf\xe9\n2 ok\n3 \\xE9t\xc3\xa9\n", {{"ok", 2}}, true,
         {"1: the line is not UTF-8 text", "3: the application id is not UTF-8 text"}},
        {"bad escape", "1 a\\b\n2 a\\x4\n3 a\\x41\n", {{"aA", 3}}, true,
         {"1: a backslash in the application id must be written \\\\ (or \\xHH)",
          "2: a backslash in the application id must be written \\\\ (or \\xHH)"}},
        {"control character", std::string("1 a\0b\n2 a\x1b" "b\n3 a\rb\n", 18), {}, true,
         {"1: the line holds a control character (write it as \\xHH)",
          "2: the line holds a control character (write it as \\xHH)",
          "3: the line holds a control character (write it as \\xHH)"}},
        {"long line", longLine + "\n2 b\n", {{"b", 2}}, true, {"1: the line is longer than 4096 bytes"}},
        {"non-ASCII id", "4 應用程式\n5 ÉDITEUR\n", {{"應用程式", 4}, {"ÉDITEUR", 5}}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parse works only on the given text. The path serves only as the prefix of each message.
        const AppRulesFile file = AppRulesFile::Parse("/x/app-profiles.conf", c.text);
        EXPECT_EQ(RulesOf(file.Rules()), c.rules);
        EXPECT_EQ(file.Rules().Switching, c.switching);
        std::vector<std::string> problems;
        for (const std::string& m : file.ProblemMessages()) {
            // Every message must begin with "path:", and the prefix is cut so the cases can list
            // "LINE: reason". Being an ASSERT, a message without the prefix ends the whole test,
            // not just this case.
            ASSERT_EQ(m.rfind("/x/app-profiles.conf:", 0), 0u) << m;
            problems.push_back(m.substr(std::string("/x/app-profiles.conf:").size()));
        }
        EXPECT_EQ(problems, c.problems);
        // Nothing that was there is lost: an unchanged document writes the text it read,
        // each line ended (an empty one gets the new file's comment, below).
        std::string ended = c.text;
        // Only a missing final newline is added. CRLF endings, comments and bad lines all come
        // back untouched, as the "spacing and line ends" case shows.
        if (!ended.empty() && ended.back() != '\n') ended += '\n';
        if (!ended.empty()) {
            EXPECT_EQ(file.Text(), ended);
        }
    }
}

// Ids that look like comments, settings or rules, ids with edge spaces, backslashes or control
// characters, and an id exactly kAppIdLimit long must all come back byte for byte after Write and
// Read.
TEST(AppRulesFile, AnyIdRoundTripsThroughTheFile) {
    test::TempDir dir;
    const std::string ids[] = {
        "firefox",
        "org.mozilla.firefox",
        "steam_app_570",
        "my game = #1",
        "#starts-with-hash",
        " leading space",
        "trailing space ",
        "\ttabs\t",
        " ",
        "back\\slash\\",
        "\\x41 is not A",
        "line\nbreak\rand\x1b escape\x7f",
        "1 looks like a rule",
        "switching = off",
        "應用程式",
        std::string(kAppIdLimit, 'z'),
    };
    AppRulesFile file(dir / "app-profiles.conf");
    int profile = 0;
    // profile++ % 5 hands out the indexes 0..4 in turn across the 16 ids. The same sequence is
    // counted again below to check each rule.
    for (const std::string& id : ids) ASSERT_TRUE(file.SetRule(id, profile++ % 5)) << id;
    file.Write();

    const AppRulesFile back = AppRulesFile::Read(dir / "app-profiles.conf");
    ASSERT_TRUE(back.Readable()) << back.UnreadableMessage();
    // gtest streams the message only when the expectation fails, so ProblemMessages()[0] is read
    // only when there is at least one problem.
    EXPECT_TRUE(back.Problems().empty()) << back.ProblemMessages()[0];
    ASSERT_EQ(back.Rules().Rules().size(), std::size(ids));
    profile = 0;
    for (const std::string& id : ids) {
        // Find matches regardless of case, so the exact comparison of AppId is what checks that
        // the spelling survived.
        const AppRule* rule = back.Rules().Find(id);
        ASSERT_NE(rule, nullptr) << id;
        EXPECT_EQ(rule->AppId, id);
        EXPECT_EQ(rule->ProfileIndex, profile++ % 5) << id;
    }
    // The file never got a switching line, so reading it back gives the default, on.
    EXPECT_TRUE(back.Rules().Switching);
}

// A plain id is written as it is. Leading and trailing spaces become \x20, a backslash is doubled,
// and a control character becomes \x with upper-case hex. Inner spaces, = and non-ASCII text stay
// readable.
TEST(AppRulesFile, RuleLinesAreReadableByHand) {
    struct Case {
        const char* id;
        const char* line;
    };
    const Case cases[] = {
        {"firefox", "2 firefox"},
        {"my game = #1", "2 my game = #1"},
        {" a b ", "2 \\x20a b\\x20"},
        {"a\\b", "2 a\\\\b"},
        {"a\nb", "2 a\\x0Ab"},
        {"é", "2 é"},
    };
    // Index 1 is written as profile 2, so every expected line starts with "2 ".
    for (const Case& c : cases) EXPECT_EQ(FormatAppRuleLine({c.id, 1}), c.line);
}

// SetRule checks before it changes anything. An empty id, an id longer than kAppIdLimit or an id
// that is not UTF-8 throws invalid_argument, and index 5 throws out_of_range. No attempt leaves a
// rule behind.
TEST(AppRulesFile, SetRefusesIdsTheFileCannotHold) {
    AppRulesFile file("/x/app-profiles.conf");
    EXPECT_THROW(file.SetRule("", 0), std::invalid_argument);
    EXPECT_THROW(file.SetRule(std::string(kAppIdLimit + 1, 'a'), 0), std::invalid_argument);
    EXPECT_THROW(file.SetRule("caf\xe9", 0), std::invalid_argument);
    EXPECT_THROW(file.SetRule("a", 5), std::out_of_range);
    EXPECT_TRUE(file.Rules().Rules().empty());
}

// A hand-edited file: only the lines of what changed change.
TEST(AppRulesFile, ChangesKeepEveryOtherLineWhereItWas) {
    // The text mixes CRLF and LF endings, has no final newline and holds four problem lines:
    // profile 9, the repeated FIREFOX, the unknown line and the id that is not UTF-8.
    const std::string text =
        "# my rules\r\n"
        "2 Firefox\r\n"
        "\n"
        "9 broken\n"
        "  # games\n"
        "4 steam_app_570\n"
        "3 FIREFOX\n"
        "what is this\n"
        "1 \xff\xfe\n"
        "5 gimp";
    struct Case {
        const char* name;
        std::function<bool(AppRulesFile&)> change;
        std::string expected;
    };
    // A changed rule's line is rewritten with an LF ending, so it loses its CRLF while its
    // neighbours keep theirs. A new rule goes at the end. Removing drops the repeated FIREFOX line
    // along with Firefox. A new switching line goes after the leading comment and before the first
    // rule.
    const Case cases[] = {
        {"set an existing id in another case", [](AppRulesFile& f) { return f.SetRule("firefox", 0); },
         "# my rules\r\n1 firefox\n\n9 broken\n  # games\n4 steam_app_570\n3 FIREFOX\nwhat is this\n1 \xff\xfe\n5 gimp\n"},
        {"set a new id", [](AppRulesFile& f) { return f.SetRule("Blender", 2); },
         "# my rules\r\n2 Firefox\r\n\n9 broken\n  # games\n4 steam_app_570\n3 FIREFOX\nwhat is this\n1 \xff\xfe\n5 gimp\n"
         "3 Blender\n"},
        {"remove drops the id's repeated rules too", [](AppRulesFile& f) { return f.RemoveRule("FIREfox"); },
         "# my rules\r\n\n9 broken\n  # games\n4 steam_app_570\nwhat is this\n1 \xff\xfe\n5 gimp\n"},
        {"switching off goes above the rules", [](AppRulesFile& f) { return f.SetSwitching(false); },
         "# my rules\r\nswitching = off\n2 Firefox\r\n\n9 broken\n  # games\n4 steam_app_570\n3 FIREFOX\nwhat is this\n"
         "1 \xff\xfe\n5 gimp\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRulesFile file = AppRulesFile::Parse("/x/app-profiles.conf", text);
        // Checks that the text parses as designed before each change is applied.
        ASSERT_EQ(file.Problems().size(), 4u);
        EXPECT_TRUE(c.change(file));
        EXPECT_EQ(file.Text(), c.expected);
    }
    // Calls that change nothing return false and leave the text as it was read, apart from the
    // final newline that is always added.
    AppRulesFile file = AppRulesFile::Parse("/x/app-profiles.conf", text);
    EXPECT_FALSE(file.SetRule("Firefox", 1));  // the same rule
    EXPECT_FALSE(file.RemoveRule("broken"));  // a bad line is no rule
    EXPECT_FALSE(file.SetSwitching(true));  // already on
    EXPECT_EQ(file.Text(), text + "\n");
}

// A caller may name a rule by the id the document itself holds.
TEST(AppRulesFile, ChangesByTheDocumentsOwnIds) {
    // The ids are longer than a short-string buffer. A reference into the document's own storage
    // would therefore dangle if a change freed or moved that storage before it was done with the
    // id.
    AppRulesFile file = AppRulesFile::Parse("/x/f", "2 a-long-enough-id-to-live-on-the-heap-1\n"
                                                    "3 a-long-enough-id-to-live-on-the-heap-2\n"
                                                    "4 a-long-enough-id-to-live-on-the-heap-3\n");
    // The middle rule is removed by a reference to its own AppId. Then rule 0 is set to index 4,
    // which is written as profile 5.
    ASSERT_TRUE(file.RemoveRule(file.Rules().Rules()[1].AppId));
    ASSERT_TRUE(file.SetRule(file.Rules().Rules()[0].AppId, 4));
    EXPECT_EQ(file.Text(), "5 a-long-enough-id-to-live-on-the-heap-1\n4 a-long-enough-id-to-live-on-the-heap-3\n");
}

TEST(AppRulesFile, SwitchingLineChangesInPlace) {
    AppRulesFile file = AppRulesFile::Parse("/x/f", "# x\nswitching = on # not a comment\n1 a\nswitching = off\n");
    ASSERT_EQ(file.Problems().size(), 1u);  // a bad first switching line, so the second counts
    EXPECT_FALSE(file.Rules().Switching);
    EXPECT_TRUE(file.SetSwitching(true));
    // SetSwitching rewrites the line that counts, where it stands. The bad line stays as it was.
    EXPECT_EQ(file.Text(), "# x\nswitching = on # not a comment\n1 a\nswitching = on\n");
}

// Reading a path that does not exist gives a readable, empty document. Write creates the missing
// config folder and opens the file with a comment that explains the format.
TEST(AppRulesFile, ANewFileExplainsItsFormat) {
    test::TempDir dir;
    const fs::path path = dir / "config" / "app-profiles.conf";  // its folder is made too
    AppRulesFile file = AppRulesFile::Read(path);
    ASSERT_TRUE(file.Readable());
    EXPECT_TRUE(file.SetSwitching(true));  // written although it is the default
    ASSERT_TRUE(file.SetRule("firefox", 1));
    file.Write();
    const std::string text = test::ReadFile(path);
    EXPECT_EQ(text.rfind("# A profile per application", 0), 0u) << text;
    // The switching line comes before the rule, and index 1 is written as profile 2.
    EXPECT_NE(text.find("\nswitching = on\n2 firefox\n"), std::string::npos) << text;
    const AppRulesFile back = AppRulesFile::Read(path);
    EXPECT_TRUE(back.Problems().empty());
    EXPECT_EQ(RulesOf(back.Rules()), (std::vector<Expected>{{"firefox", 2}}));
}

// What stands where the file should be is named with the reason, gives no rules and is
// never replaced.
TEST(AppRulesFile, WhatCannotBeReadIsNamedAndNeverReplaced) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Each case leaves something at path that cannot be read as the file. The loop is a link to
    // its own name. The too-large file is the limit plus the 4 bytes of "1 a\n".
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder, not a file"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "it is a FIFO, not a file"},
        {"loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "Too many levels of symbolic links"},
        {"too large",
         [](const fs::path& p) { test::WriteFile(p, "1 a\n" + std::string(kAppRulesFileLimit, '#')); },
         "it is larger than 1024 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        c.make(path);
        // symlink_status looks at the link itself rather than its target, so the check after the
        // refused write also covers the loop.
        const auto before = fs::symlink_status(path).type();
        AppRulesFile file = AppRulesFile::Read(path);
        EXPECT_FALSE(file.Readable());
        EXPECT_EQ(file.UnreadableMessage(), "Unable to read " + path.string() + ": " + c.reason);
        EXPECT_TRUE(file.Rules().Rules().empty());
        // Setting a rule still works in memory; only Write refuses.
        EXPECT_TRUE(file.SetRule("firefox", 1));
        try {
            file.Write();
            ADD_FAILURE() << "written";
        } catch (const FileWriteError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Unable to write to " + path.string() + ": " + c.reason + "; it was not read, so it is not replaced");
        }
        EXPECT_EQ(fs::symlink_status(path).type(), before);
    }
    // The oversized file keeps its exact size, 4 + kAppRulesFileLimit bytes, so the refused write
    // did not touch it.
    EXPECT_EQ(fs::file_size(dir / "too large"), 4 + kAppRulesFileLimit);
}

// Root reads any file, so the body runs through RunUnprivileged to meet a real permission error.
TEST(AppRulesFile, AFileTheUserMayNotReadIsNeverReplaced) {
    test::TempDir dir;
    const fs::path path = dir / "app-profiles.conf";
    test::WriteFile(path, "2 firefox\n");
    ::chmod(dir.path().c_str(), 0777);
    ::chmod(path.c_str(), 0222);  // writable, not readable
    // Each non-zero return names the step that went wrong, and 0 means every step held.
    const int code = test::RunUnprivileged([&] {
        AppRulesFile file = AppRulesFile::Read(path);
        if (file.Readable()) return 1;
        if (file.UnreadableMessage() != "Unable to read " + path.string() + ": Permission denied") return 2;
        // The result is discarded because what matters is that the following Write refuses.
        static_cast<void>(file.SetRule("gimp", 0));
        try {
            file.Write();
            return 3;
        } catch (const FileWriteError&) {
        }
        return 0;
    });
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(code, 0);
    // The unreadable file still holds exactly what it held before.
    EXPECT_EQ(test::ReadFile(path), "2 firefox\n");
}

// An interrupted write leaves its temporary file beside the old one: the old file is read
// whole, the leftover never, and a later write removes it once it is old.
TEST(AppRulesFile, ALeftoverOfAnInterruptedWriteIsNotRead) {
    test::TempDir dir;
    const fs::path path = dir / "app-profiles.conf";
    test::WriteFile(path, "2 firefox\n");
    // The leftover is named like a write's temporary file (a dot, the file's name and a suffix)
    // and holds a version cut off mid-line.
    const fs::path leftover = dir / ".app-profiles.conf.a1B2c3";
    test::WriteFile(leftover, "2 firefox\n3 gi");
    // The leftover is backdated an hour so that the later write counts it as old enough to remove.
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));

    AppRulesFile file = AppRulesFile::Read(path);
    EXPECT_TRUE(file.Problems().empty());
    EXPECT_EQ(RulesOf(file.Rules()), (std::vector<Expected>{{"firefox", 2}}));
    ASSERT_TRUE(file.SetRule("blender", 3));
    file.Write();
    // Blender, index 3, is appended as profile 4. The cut "3 gi" from the leftover never appears.
    EXPECT_EQ(test::ReadFile(path), "2 firefox\n4 blender\n");
    EXPECT_FALSE(fs::exists(leftover));
}

// A writer killed at any moment leaves one whole version of the file.
TEST(AppRulesFile, AKilledWriterLeavesAWholeFile) {
    test::TempDir dir;
    const fs::path path = dir / "app-profiles.conf";
    // Two versions of different lengths, each with its last rule at its end.
    const auto version = [](int n) {
        // The path is never written: only Text() of these documents is used.
        AppRulesFile f("/unused");
        // Version 0 has 2000 rules with index 0 and version 1 has 3000 rules with index 1. Their
        // lengths therefore differ, and a cut copy would lack its last rule.
        for (int i = 0; i < 2000 + 1000 * n; ++i) static_cast<void>(f.SetRule("app" + std::to_string(i), n));
        return f;
    };
    const std::string texts[] = {version(0).Text(), version(1).Text()};
    test::WriteFile(path, texts[0]);
    for (int round = 0; round < 5; ++round) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child rewrites the file forever, alternating texts[1] and texts[0]. It never
            // returns, so only the kill ends it.
            for (int n = 1;; n = 1 - n) {
                AppRulesFile f = AppRulesFile::Parse(path, texts[n]);
                f.Write();
            }
        }
        // Kill it once it has replaced the file at least once.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Spins until the file differs from texts[0], meaning the child has replaced it at least
        // once, or until 30 seconds have passed.
        while (test::ReadFile(path) == texts[0] && std::chrono::steady_clock::now() < deadline) {
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string now = test::ReadFile(path);
        // A torn write would match neither version.
        EXPECT_TRUE(now == texts[0] || now == texts[1]) << "round " << round << ": " << now.size() << " bytes";
        const AppRulesFile read = AppRulesFile::Read(path);
        EXPECT_TRUE(read.Problems().empty());
        // Restores texts[0] so that the next round's wait has a change to notice.
        test::WriteFile(path, texts[0]);
    }
}

}  // namespace
}  // namespace quelvard
