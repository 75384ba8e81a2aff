// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ini_file.h"

#include <algorithm>

#include "core/utf_text.h"
#include "platform/atomic_file.h"
#include "platform/file_read.h"

namespace quelvard {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// Pairs bytes low byte first, e.g. 0x41 0x00 gives u'A'. An odd trailing byte is dropped by the
// size / 2, and Load detects that case.
std::u16string Utf16LeUnits(std::string_view bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return units;
}

// The inverse of Utf16LeUnits: each unit is emitted as its low byte, then its high byte.
std::string Utf16LeBytes(std::u16string_view units) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// '\r' is removed only at the end, so a carriage return left before a line break never becomes
// part of a name or value.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Folds ASCII A–Z only; every other byte, including UTF-8 sequences, must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// "[name]" lines; the name is what stands between the bracket and the first ']'.
std::optional<std::string_view> SectionName(std::string_view line) {
    // Without a closing ']' the rest of the line is the name, so "[Setting" gives "Setting", and
    // "[ A ] x" gives "A".
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    std::size_t close = t.find(']');
    if (close != std::string_view::npos) t = t.substr(0, close);
    return Trim(t);
}

// Only ';' marks a comment, and only as the first non-blank character.
bool IsComment(std::string_view line) {
    std::string_view t = Trim(line);
    return !t.empty() && t.front() == ';';
}

// The key part of a line: the text before '=', or the whole line when it has none.
std::string_view KeyPart(std::string_view line) {
    std::size_t eq = line.find('=');
    return Trim(eq == std::string_view::npos ? line : line.substr(0, eq));
}

// Quotes are removed only as a matching pair after trimming: "\"abc\"" gives abc, while "\"abc'"
// stays as is. The text inside the quotes is not trimmed again before the 2047-character cut.
std::string ValuePart(std::string_view line) {
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    std::string_view v = Trim(line.substr(eq + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    if (v.size() > IniFile::kMaxValueLength) v = v.substr(0, IniFile::kMaxValueLength);
    return std::string(v);
}

}  // namespace

// Every outcome other than a complete read leaves lines_ empty, so lookups return defaults. Only
// Missing leaves readProblem_ empty, which lets the first write create the file.
IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {
    FileRead read = ReadRegularFile(file_, kMaxFileSize);
    switch (read.State) {
        case FileRead::Status::Missing:
            return;
        case FileRead::Status::Read:
            if (read.Complete) {
                Load(read.Bytes);
            } else {
                // 16 << 20 shifted back by 20 gives "16 MiB".
                readProblem_ = "it is larger than " + std::to_string(kMaxFileSize >> 20) + " MiB";
            }
            return;
        case FileRead::Status::NotRegular:
            readProblem_ = read.Reason;
            return;
        case FileRead::Status::Failed:
            readProblem_ = "it cannot be read: " + read.Reason;
            return;
    }
}

// file_ stays empty, so WriteString changes the lines in memory and then throws.
IniFile IniFile::FromText(std::string text) {
    IniFile ini;
    ini.Load(text);
    return ini;
}

void IniFile::Load(const std::string& bytes) {
    std::string_view b = bytes;
    if (b.substr(0, kUtf16LeMark.size()) == kUtf16LeMark) {
        encoding_ = Encoding::Utf16LeWithMark;
        b.remove_prefix(kUtf16LeMark.size());
        const std::u16string units = Utf16LeUnits(b);
        const std::string text = Utf16ToUtf8(units);
        // Text that does not survive the way back (an odd byte, a lone surrogate) would
        // be changed by a write: such a file is read but not written.
        if (b.size() % 2 != 0 || Utf8ToUtf16(text) != units) {
            readProblem_ = "its UTF-16 text cannot be written back unchanged";
        }
        Parse(text);
        return;
    }
    if (b.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        encoding_ = Encoding::Utf8WithMark;
        b.remove_prefix(kUtf8Mark.size());
    }
    // The UTF-8 mark is stripped here, but encoding_ remembers it, so FileBytes puts it back.
    Parse(std::string(b));
}

// A final newline adds no empty line: "a\nb\n" gives two lines ending in "\n", while "a\nb" leaves
// the second line's ending empty. Empty text gives no lines.
void IniFile::Parse(const std::string& text) {
    lines_.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        Line line;
        if (nl == std::string::npos) {
            line.text = text.substr(pos);
            pos = text.size();
        } else {
            std::size_t end = nl;
            // The end > pos test avoids reading before the start of the text when it begins with
            // '\n'.
            if (end > pos && text[end - 1] == '\r') {
                --end;
                line.ending = "\r\n";
            } else {
                line.ending = "\n";
            }
            line.text = text.substr(pos, end - pos);
            pos = nl + 1;
        }
        lines_.push_back(std::move(line));
    }
}

// A linear scan where the first match wins, which makes duplicate sections invisible. The section
// name is trimmed, so " Setting " matches [Setting].
long IniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = SectionName(lines_[i].text);
        if (name && EqualNoCase(*name, Trim(section))) return static_cast<long>(i);
    }
    return -1;
}

// Stops at the next header of any name, so a key under a later duplicate header never belongs to
// the first one.
long IniFile::SectionEnd(long header) const {
    std::size_t i = static_cast<std::size_t>(header) + 1;
    while (i < lines_.size() && !SectionName(lines_[i].text)) ++i;
    return static_cast<long>(i);
}

// A line without '=' is keyed by its whole text, so a line "Flag" matches key Flag, and ValuePart
// gives "" for it.
long IniFile::FindKey(long header, std::string_view key) const {
    long end = SectionEnd(header);
    for (long i = header + 1; i < end; ++i) {
        const std::string& text = lines_[static_cast<std::size_t>(i)].text;
        if (Trim(text).empty() || IsComment(text)) continue;
        if (EqualNoCase(KeyPart(text), Trim(key))) return i;
    }
    return -1;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    long header = FindSection(section);
    if (header < 0) return std::nullopt;
    long line = FindKey(header, key);
    if (line < 0) return std::nullopt;
    return ValuePart(lines_[static_cast<std::size_t>(line)].text);
}

// A key that is present wins even when its value is empty. The default is trimmed and capped like
// a value read from the file.
std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    auto value = Find(section, key);
    if (value) return *value;
    std::string_view d = Trim(defaultValue);
    return std::string(d.substr(0, std::min(d.size(), kMaxValueLength)));
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) >= 0; }

// Names are collected case-insensitively, keeping the spelling of their first occurrence.
std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        auto name = SectionName(line.text);
        if (!name) continue;
        bool seen = std::any_of(names.begin(), names.end(),
                                [&](const std::string& n) { return EqualNoCase(n, *name); });
        if (!seen) names.emplace_back(*name);
    }
    return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    long header = FindSection(section);
    if (header < 0) return keys;
    long end = SectionEnd(header);
    for (long i = header + 1; i < end; ++i) {
        const std::string& text = lines_[static_cast<std::size_t>(i)].text;
        if (Trim(text).empty() || IsComment(text)) continue;
        std::string_view key = KeyPart(text);
        if (key.empty()) continue;
        bool seen = std::any_of(keys.begin(), keys.end(),
                                [&](const std::string& k) { return EqualNoCase(k, key); });
        if (!seen) keys.emplace_back(key);
    }
    return keys;
}

// The first line that has an ending decides. Text with no line breaks, including empty text, gets
// "\r\n".
std::string IniFile::NewLineEnding() const {
    for (const Line& line : lines_) {
        if (!line.ending.empty()) return line.ending;
    }
    return "\r\n";
}

// The change is made in memory before the checks, so lines_ holds it even when the write then
// throws. The readProblem_ check keeps an unreadable file from being overwritten.
void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    SetString(section, key, value);
    if (file_.empty()) throw FileWriteError(file_, "no file");
    if (!readProblem_.empty()) throw FileWriteError(file_, readProblem_);
    ReplaceFileContents(file_, FileBytes());
}

// The key is trimmed; the value is stored as given, unquoted and untrimmed.
void IniFile::SetString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string eol = NewLineEnding();
    const std::string entry = std::string(Trim(key)) + "=" + std::string(value);
    long header = FindSection(section);
    if (header < 0) {
        // The last line gets an ending first, so the new header does not run onto it.
        if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = eol;
        lines_.push_back({"[" + std::string(Trim(section)) + "]", eol});
        lines_.push_back({entry, eol});
    } else if (long at = FindKey(header, key); at >= 0) {
        Line& line = lines_[static_cast<std::size_t>(at)];
        std::size_t eq = line.text.find('=');
        if (eq == std::string::npos) {
            line.text = entry;
        } else {
            // Keeps the text up to and including '=', so the key's original spelling survives:
            // "Vid = 12" set to 5 becomes "Vid =5".
            line.text = line.text.substr(0, eq + 1) + std::string(value);
        }
    } else {
        // After the last non-blank line of the section.
        long end = SectionEnd(header);
        // Starting at the header puts a key for an empty section right after it. Trailing blank
        // lines of the section stay below the new key.
        long last = header;
        for (long i = header + 1; i < end; ++i) {
            if (!Trim(lines_[static_cast<std::size_t>(i)].text).empty()) last = i;
        }
        Line& before = lines_[static_cast<std::size_t>(last)];
        if (before.ending.empty()) before.ending = eol;
        lines_.insert(lines_.begin() + last + 1, Line{entry, eol});
    }
}

std::string IniFile::Text() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        text += line.ending;
    }
    return text;
}

std::string IniFile::FileBytes() const {
    switch (encoding_) {
        case Encoding::Utf8WithMark:
            return std::string(kUtf8Mark) + Text();
        case Encoding::Utf16LeWithMark:
            // The whole text is converted back to UTF-16LE on every write.
            return std::string(kUtf16LeMark) + Utf16LeBytes(Utf8ToUtf16(Text()));
        case Encoding::Utf8:
            break;
    }
    return Text();
}

}  // namespace quelvard
