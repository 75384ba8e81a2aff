// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_rules/app_rules_file.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app_rules/app_id.h"
#include "platform/atomic_file.h"
#include "platform/file_read.h"

namespace quelvard {
namespace {

// What a new file starts with.
const char* const kHeader[] = {
    "# A profile per application, read by quelvard-mouse and changed by \"quelvardctl app\".",
    "# switching = on|off   switches the mouse's profile by the focused application, or not",
    "# N APP-ID             profile N (1..5) while the application APP-ID is focused; the id",
    "#                      runs to the end of the line and is compared without regard to",
    "#                      case; a backslash is written \\\\, a control character or a space",
    "#                      at the id's start or end as \\xHH.",
    "# Lines that are not understood are reported with their number and kept as they are.",
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Tab counts as a control here, so FormatAppRuleLine escapes a tab anywhere in an id, while
// TakeLine exempts it because it separates the number from the id.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

// The value of one hex digit in either case, or -1, which DecodeId treats as not a digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The id that a rule's line writes (see the header); nothing, with why, when an escape is
// not one of ours.
std::optional<std::string> DecodeId(std::string_view text, std::string& reason) {
    // The escapes undo FormatAppRuleLine: two backslashes give one, and \x41 gives A; \x4 at the
    // text's end is refused, as both digits must lie inside the text.
    std::string id;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            id += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            id += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
                   HexDigit(text[i + 3]) >= 0) {
            // An escape can yield any byte from 00 to FF, so the result need not be UTF-8;
            // TakeLine checks it afterwards.
            id += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            reason = "a backslash in the application id must be written \\\\ (or \\xHH)";
            return std::nullopt;
        }
    }
    return id;
}

std::string HexEscape(unsigned char c) {
    const char* digits = "0123456789ABCDEF";
    // Writes upper-case digits, which DecodeId reads as well as lower-case ones: c = 0x1F gives
    // \x1F.
    return std::string("\\x") + digits[c >> 4] + digits[c & 0x0F];
}

void MakeFoldersOf(const std::filesystem::path& file) {
    // Walks up from the file's folder to the first path that exists, then creates the missing
    // folders outermost first, so each one's parent is already there.
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    for (std::filesystem::path p = file.parent_path(); !p.empty(); p = p.parent_path()) {
        // symlink_status does not follow links, so a symbolic link, even one that points nowhere,
        // ends the walk as an existing entry.
        if (std::filesystem::exists(std::filesystem::symlink_status(p, ec))) break;
        missing.push_back(p);
        // At the root parent_path returns the same path, which would otherwise loop forever.
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // MakeFolder returns an empty string on success; a failure is reported against the file,
        // not the folder.
        if (const std::string reason = MakeFolder(*it); !reason.empty()) throw FileWriteError(file, reason);
    }
}

const char* SwitchingLine(bool on) { return on ? "switching = on" : "switching = off"; }

}  // namespace

std::string FormatAppRuleLine(const AppRule& rule) {
    // The file numbers profiles 1..5, so index 1 is written as 2. Example: the id space, a,
    // backslash, b with index 1 gives 2 \x20a\\b, the leading space escaped and the backslash
    // doubled.
    std::string line = std::to_string(rule.ProfileIndex + 1) + " ";
    const std::string& id = rule.AppId;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const auto c = static_cast<unsigned char>(id[i]);
        // A one-byte id is both its start and its end.
        const bool edge = i == 0 || i + 1 == id.size();
        if (c == '\\') {
            line += "\\\\";
        } else if (IsControl(c) || (edge && IsBlank(id[i]))) {
            line += HexEscape(c);
        } else {
            line += id[i];
        }
    }
    return line;
}

AppRulesFile::AppRulesFile(std::filesystem::path path) : path_(std::move(path)) {}

AppRulesFile AppRulesFile::Read(const std::filesystem::path& path) {
    AppRulesFile file(path);
    // A file over the limit comes back incomplete and is marked unreadable below, so a partly read
    // file never yields rules and is never replaced.
    const FileRead r = ReadRegularFile(path, kAppRulesFileLimit);
    switch (r.State) {
    case FileRead::Status::Missing:
        // A missing file leaves unreadable_ empty: Readable is true and Write may create the file.
        break;
    case FileRead::Status::Read:
        if (!r.Complete) {
            // With the 1 MiB limit this reads "it is larger than 1024 KiB".
            file.unreadable_ = "it is larger than " + std::to_string(kAppRulesFileLimit / 1024) + " KiB";
        } else {
            file.ParseText(r.Bytes);
        }
        break;
    case FileRead::Status::NotRegular:
    case FileRead::Status::Failed:
        // Any non-empty reason makes the document unreadable, so an empty Reason needs a fallback
        // text.
        file.unreadable_ = r.Reason.empty() ? "it could not be read" : r.Reason;
        break;
    }
    return file;
}

AppRulesFile AppRulesFile::Parse(const std::filesystem::path& path, std::string_view text) {
    AppRulesFile file(path);
    file.ParseText(text);
    return file;
}

void AppRulesFile::ParseText(std::string_view text) {
    // Splits at each newline; a last line without one is still taken, and a final newline adds no
    // empty line: "a\nb\n" and "a\nb" both give two lines, and empty text gives none.
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        TakeLine(text.substr(0, end), ++number);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

void AppRulesFile::TakeLine(std::string_view raw, std::size_t number) {
    // Every path through TakeLine pushes exactly one Line, so lines_[i] is line i+1, which the
    // messages about repeated lines rely on.
    Line line{std::string(raw), Kind::Other, {}};
    // A bad line is kept with its raw bytes, so Write puts it back unchanged; a repeated rule
    // keeps its RepeatedRule kind through here.
    const auto bad = [&](std::string reason) {
        problems_.push_back({number, std::move(reason)});
        lines_.push_back(std::move(line));
    };
    // The length counts the raw bytes, a trailing carriage return and blanks included.
    if (raw.size() > kAppRulesLineLimit) {
        return bad("the line is longer than " + std::to_string(kAppRulesLineLimit) + " bytes");
    }
    if (!IsValidUtf8(raw)) return bad("the line is not UTF-8 text");
    std::string_view text = raw;
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    text = TrimLeft(text);
    if (text.empty() || text.front() == '#') {
        lines_.push_back(std::move(line));
        return;
    }
    // Tab is allowed as the blank between number and id; any other control character must be
    // escaped.
    if (std::any_of(text.begin(), text.end(), [](char c) { return c != '\t' && IsControl(static_cast<unsigned char>(c)); })) {
        return bad("the line holds a control character (write it as \\xHH)");
    }

    constexpr std::string_view kSwitching = "switching";
    // The word must be followed by the end, a blank or '=', so "switchingx = on" is not the
    // setting and ends as an unknown line.
    if (text.substr(0, kSwitching.size()) == kSwitching &&
        (text.size() == kSwitching.size() || IsBlank(text[kSwitching.size()]) || text[kSwitching.size()] == '=')) {
        std::string_view rest = TrimLeft(text.substr(kSwitching.size()));
        const bool hasEquals = !rest.empty() && rest.front() == '=';
        const std::string_view value = hasEquals ? TrimLeft(rest.substr(1)) : std::string_view();
        // A bare "switching" has no '=' and is refused; the value must match exactly, so "On" is
        // refused too.
        if (!hasEquals || (value != "on" && value != "off")) return bad("switching must be \"on\" or \"off\"");
        // Only the first switching line sets the value; a later one becomes a problem and stays in
        // the text.
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].What == Kind::Switching) {
                return bad("a second switching line; the one on line " + std::to_string(i + 1) + " counts");
            }
        }
        rules_.Switching = value == "on";
        line.What = Kind::Switching;
        lines_.push_back(std::move(line));
        return;
    }

    if (text.front() >= '0' && text.front() <= '9') {
        std::size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        // Digits glued to the id, as in "2app", fall through to the unknown-line problem.
        if (digits == text.size() || IsBlank(text[digits])) {
            const std::string_view number_text = text.substr(0, digits);
            // Only a single digit 1..5 is a profile: "0", "6" and "02" are all refused.
            if (number_text.size() != 1 || number_text[0] < '1' || number_text[0] > '5') {
                return bad("profile " + std::string(number_text) + " is not one of 1..5");
            }
            // Drops only the blanks between number and id; blanks inside the id, or escaped at its
            // edges, stay.
            const std::string_view idText = TrimLeft(text.substr(digits));
            if (idText.empty()) return bad("no application id after the profile number");
            std::string reason;
            const std::optional<std::string> id = DecodeId(idText, reason);
            if (!id) return bad(reason);
            // Needed even though the line itself was UTF-8: an escape such as \xFF decodes to a
            // byte that is not.
            if (!IsValidUtf8(*id)) return bad("the application id is not UTF-8 text");
            line.Key = FoldAppId(*id);
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                // Only Kind::Rule lines match, so the first rule of an id counts and each later
                // one becomes a RepeatedRule.
                if (lines_[i].What == Kind::Rule && lines_[i].Key == line.Key) {
                    line.What = Kind::RepeatedRule;
                    return bad("a second rule for \"" + *id + "\"; the one on line " + std::to_string(i + 1) + " counts");
                }
            }
            static_cast<void>(rules_.Set(*id, number_text[0] - '1'));  // a new id: always a change
            line.What = Kind::Rule;
            lines_.push_back(std::move(line));
            return;
        }
    }
    bad("not a rule (N APP-ID), a setting (switching = on|off) or a comment");
}

std::vector<std::string> AppRulesFile::ProblemMessages() const {
    std::vector<std::string> out;
    // Problems are kept in reading order, which is line order.
    for (const Problem& p : problems_) out.push_back(path_.string() + ":" + std::to_string(p.Line) + ": " + p.Reason);
    return out;
}

std::string AppRulesFile::UnreadableMessage() const {
    if (Readable()) return {};
    return "Unable to read " + path_.string() + ": " + unreadable_;
}

bool AppRulesFile::SetRule(std::string_view appId, int profileIndex) {
    // All checks run before rules_.Set, so a refused id changes neither the rules nor the lines.
    if (appId.empty()) throw std::invalid_argument("the application id is empty");
    if (appId.size() > kAppIdLimit) {
        throw std::invalid_argument("the application id is longer than " + std::to_string(kAppIdLimit) + " bytes");
    }
    if (!IsValidUtf8(appId)) throw std::invalid_argument("the application id is not UTF-8 text");
    // appId may be the id of the rule that Set replaces.
    const std::string key = FoldAppId(appId);
    // Set throws std::out_of_range for a bad index before changing anything; false means this id,
    // spelt the same way, already had this profile.
    if (!rules_.Set(appId, profileIndex)) return false;
    const AppRule& rule = *rules_.Find(key);
    // Only the Rule line is rewritten, in place; a RepeatedRule line of the same id stays as it
    // was.
    const auto it = std::find_if(lines_.begin(), lines_.end(),
                                 [&](const Line& l) { return l.What == Kind::Rule && l.Key == key; });
    if (it != lines_.end()) {
        // Formatting from the stored rule puts the new spelling into the file in its escaped form.
        it->Raw = FormatAppRuleLine(rule);
        return true;
    }
    // An empty document gets the header and the switching line first, the same text Text would
    // write for it, so the rule follows them.
    if (lines_.empty()) {
        for (const char* text : kHeader) lines_.push_back({text, Kind::Other, {}});
        lines_.push_back({SwitchingLine(rules_.Switching), Kind::Switching, {}});
    }
    lines_.push_back({FormatAppRuleLine(rule), Kind::Rule, key});
    return true;
}

bool AppRulesFile::RemoveRule(std::string_view appId) {
    // appId may be the id of a rule that Remove destroys.
    const std::string key = FoldAppId(appId);
    if (!rules_.Remove(appId)) return false;
    // Repeated rules go too: were they left, the next read would make the first of them the id's
    // rule.
    std::erase_if(lines_, [&](const Line& l) {
        return (l.What == Kind::Rule || l.What == Kind::RepeatedRule) && l.Key == key;
    });
    return true;
}

bool AppRulesFile::SetSwitching(bool on) {
    const auto it = std::find_if(lines_.begin(), lines_.end(), [](const Line& l) { return l.What == Kind::Switching; });
    // A new document gets its setting written even when it is the default.
    if (rules_.Switching == on && !lines_.empty()) return false;
    rules_.Switching = on;
    if (it != lines_.end()) {
        it->Raw = SwitchingLine(on);
        return true;
    }
    if (lines_.empty()) {
        for (const char* text : kHeader) lines_.push_back({text, Kind::Other, {}});
        lines_.push_back({SwitchingLine(on), Kind::Switching, {}});
        return true;
    }
    // Before the first rule, so that the setting stays above the rules.
    const auto firstRule = std::find_if(lines_.begin(), lines_.end(), [](const Line& l) {
        return l.What == Kind::Rule || l.What == Kind::RepeatedRule;
    });
    // With no rule line firstRule is end, so the setting goes at the end of the document.
    lines_.insert(firstRule, Line{SwitchingLine(on), Kind::Switching, {}});
    return true;
}

std::string AppRulesFile::Text() const {
    std::string text;
    // This matches what SetRule and SetSwitching add to an empty document, so a new file explains
    // its format and reads back the same.
    if (lines_.empty()) {
        for (const char* line : kHeader) text += std::string(line) + "\n";
        return text + SwitchingLine(rules_.Switching) + "\n";
    }
    for (const Line& line : lines_) text += line.Raw + "\n";
    return text;
}

void AppRulesFile::Write() const {
    // The file's content was never taken in, so writing Text would drop whatever it holds.
    if (!Readable()) throw FileWriteError(path_, unreadable_ + "; it was not read, so it is not replaced");
    MakeFoldersOf(path_);
    // Folders come first so that the file's folder exists when ReplaceFileContents writes.
    ReplaceFileContents(path_, Text());
}

}  // namespace quelvard
