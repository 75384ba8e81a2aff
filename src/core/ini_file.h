// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// IniFile: INI files with the semantics of the Windows private-profile functions, which
// the configuration files and the skin description files are written for:
//  - section and key names compare case-insensitively (ASCII); blanks around names and
//    values are removed, and one pair of matching quotes around a value is removed;
//  - the first of duplicate sections or keys wins; keys are enumerated in file order;
//  - a value is read up to 2047 characters;
//  - a write changes the value in place, appends a missing key after the last key of its
//    section, or appends a missing section at the end of the file, and keeps every other
//    line byte for byte (line endings included).
// No Debian library has these semantics (they differ from QSettings, glib's key files and
// the usual INI parsers in duplicates, quoting, enumeration and in-place rewriting), so
// this small one is our own. Text is handled as bytes of UTF-8 (or ASCII). A file that
// starts with the UTF-16LE byte-order mark (as Windows tools write them) is read as
// UTF-16LE and written back in it; a UTF-8 byte-order mark is skipped and kept.
//
// An IniFile reads its file once when constructed; every write rewrites the file
// atomically at once and raises FileWriteError naming the file when that fails. A file
// that exists but cannot be read (not a regular file, no permission, too large) reads as
// empty, as a missing one does, but is never written: its content would be lost.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvard {

class IniFile {
public:
    static constexpr std::size_t kMaxValueLength = 2047;
    static constexpr std::size_t kMaxFileSize = 16u << 20;

    explicit IniFile(std::filesystem::path file);
    // Parses a file's bytes that have no file behind it (a write then fails).
    static IniFile FromText(std::string text);

    const std::filesystem::path& FileName() const { return file_; }
    // Why the existing file could not be read, or empty.
    const std::string& ReadProblem() const { return readProblem_; }

    // The value of key in section, or nullopt when the section or the key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    bool SectionExists(std::string_view section) const;
    std::vector<std::string> Sections() const;
    // Key names of a section in file order, duplicates once.
    std::vector<std::string> Keys(std::string_view section) const;

    // Sets the value and writes the file (see above).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Sets the value in memory only.
    void SetString(std::string_view section, std::string_view key, std::string_view value);

    // The whole text as UTF-8, without a byte-order mark.
    std::string Text() const;
    // The bytes a write puts into the file: Text() in the file's encoding.
    std::string FileBytes() const;

private:
    struct Line {
        std::string text;    // without its line ending
        std::string ending;  // "\r\n", "\n" or "" (last line without one)
    };
    enum class Encoding { Utf8, Utf8WithMark, Utf16LeWithMark };
    IniFile() = default;
    // Takes a file's bytes: the encoding from the byte-order mark, then the lines.
    void Load(const std::string& bytes);
    void Parse(const std::string& text);
    // Index of the header line of the first section with this name, or -1.
    long FindSection(std::string_view section) const;
    // Index of the first line of the key within the section that starts after header, or -1.
    long FindKey(long header, std::string_view key) const;
    long SectionEnd(long header) const;  // index after the last line of the section
    std::string NewLineEnding() const;

    std::filesystem::path file_;
    std::vector<Line> lines_;
    Encoding encoding_ = Encoding::Utf8;
    std::string readProblem_;
};

}  // namespace quelvard
