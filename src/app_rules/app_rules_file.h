// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file of the application rules (AppPaths::AppProfilesFile), a text file in UTF-8 that
// the user may edit by hand:
//
//   # a comment                  (also blank lines)
//   switching = on               (or off; without the line, on)
//   2 steam_app_570              profile 2 while the application steam_app_570 is focused
//
// A rule is the profile number 1..5, spaces or tabs, then the application's id to the end
// of the line (trailing spaces, tabs and a carriage return are not part of it). The id is
// written as it is, except a backslash, written "\\", and a control character or a space
// or tab at the id's start or end, written "\xHH"; so any id reads back exactly. Ids are
// compared without regard to case; the first rule of an id counts.
//
// Reading never fails on content: each line it does not understand (an unknown line, a
// number outside 1..5, a missing id, a second rule of an id, a second switching line, bytes
// that are not UTF-8, a line longer than kAppRulesLineLimit) is a Problem with its line
// number, and the good lines count. Writing keeps every line as it was except the lines
// of the rules and the setting that changed: comments, blank and bad lines stay where they
// are. A file that could not be read (a folder, a FIFO, a symbolic link loop, no
// permission, larger than kAppRulesFileLimit) has no rules and is never replaced.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app_rules/app_rules.h"

namespace quelvard {

inline constexpr std::size_t kAppRulesLineLimit = 4096;
inline constexpr std::size_t kAppRulesFileLimit = 1024 * 1024;
// The longest id a rule takes: its line stays below kAppRulesLineLimit however it is
// written.
inline constexpr std::size_t kAppIdLimit = 1000;

// A rule's line as the file holds it: "N ID" with the id written as above.
std::string FormatAppRuleLine(const AppRule& rule);

class AppRulesFile {
public:
    struct Problem {
        std::size_t Line = 0;  // 1-based
        std::string Reason;
    };

    // The rules of an empty document (a file that does not exist yet) at path.
    explicit AppRulesFile(std::filesystem::path path);
    // Reads path; a missing file is an empty document.
    static AppRulesFile Read(const std::filesystem::path& path);
    // The document that text holds, as Read takes it from a file at path.
    static AppRulesFile Parse(const std::filesystem::path& path, std::string_view text);

    const std::filesystem::path& Path() const { return path_; }
    const AppRules& Rules() const { return rules_; }

    // The lines Read did not take, in order.
    const std::vector<Problem>& Problems() const { return problems_; }
    // Each problem as "FILE:LINE: reason".
    std::vector<std::string> ProblemMessages() const;

    // False when the file exists but could not be read; UnreadableMessage then names the
    // file and the reason, and Write refuses.
    bool Readable() const { return unreadable_.empty(); }
    std::string UnreadableMessage() const;

    // Changes the rules and the lines that hold them. SetRule rewrites the line of the id's
    // rule (or adds one at the end); RemoveRule drops every line of the id, its repeated
    // rules too. Both return false when nothing changed. SetRule throws
    // std::invalid_argument when the id is empty, longer than kAppIdLimit or not UTF-8, and
    // std::out_of_range for a profile index outside 0..4.
    bool SetRule(std::string_view appId, int profileIndex);
    bool RemoveRule(std::string_view appId);
    bool SetSwitching(bool on);

    // The text Write writes: every line followed by a newline; a document without lines
    // starts with a comment that explains the format.
    std::string Text() const;
    // Replaces the file atomically with Text(), making its folder (and the folders above
    // that are missing) first. Throws FileWriteError, also when the file was not readable.
    void Write() const;

private:
    enum class Kind { Other, Switching, Rule, RepeatedRule };
    struct Line {
        std::string Raw;  // the line's bytes without its newline
        Kind What = Kind::Other;
        std::string Key;  // FoldAppId of a rule's id
    };
    void ParseText(std::string_view text);
    void TakeLine(std::string_view raw, std::size_t number);

    std::filesystem::path path_;
    AppRules rules_;
    std::vector<Line> lines_;
    std::vector<Problem> problems_;
    std::string unreadable_;  // why the file could not be read
};

}  // namespace quelvard
