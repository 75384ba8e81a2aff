// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/picture_lookup.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "skin/picture_loader.h"

namespace quelvard {

namespace fs = std::filesystem;

namespace {

// Only A-Z are folded; every other byte, including each byte of a UTF-8 sequence, must match
// exactly.
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Splits at every backslash and slash, so doubled, leading or trailing separators give empty
// components: "a//b/" gives "a", "", "b", "". An empty name gives one empty component.
std::vector<std::string_view> Components(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '\\' || name[i] == '/') {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The entry of dir whose name equals part ignoring ASCII case and that is a folder (or a
// regular file), the first in byte order; none when there is none or dir cannot be listed.
std::optional<std::string> FoldedEntry(const fs::path& dir, std::string_view part, bool wantFolder) {
    std::optional<std::string> best;
    std::error_code ec;
    // A listing error ends the walk quietly; whatever match was found before it is still returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (!EqualsIgnoringAsciiCase(entry, part)) continue;
        std::error_code typeError;
        const bool fits = wantFolder ? it->is_directory(typeError) : it->is_regular_file(typeError);
        if (!fits || typeError) continue;
        // Keeping the smallest name in byte order makes the result independent of the order in
        // which the folder is listed.
        if (!best || entry < *best) best = std::move(entry);
    }
    return best;
}

}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

std::string FindSkinPicture(const std::string& folder, std::string_view name) {
    std::string exact = folder + std::string(name);
    std::error_code ec;
    // An empty name returns folder itself. An error from exists counts as "not there" and falls
    // through to the search.
    if (name.empty() || fs::exists(SkinFilePath(exact), ec)) return exact;

    const std::vector<std::string_view> parts = Components(name);
    // An empty folder lists the current directory, but the answer is still built as folder +
    // found, so it stays relative.
    fs::path dir = folder.empty() ? fs::path(".") : SkinFilePath(folder);
    std::string found;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const bool last = i + 1 == parts.size();
        std::string next(part);
        // Empty components (from doubled separators), "." and ".." are kept as they stand, without
        // listing the folder.
        const bool special = part.empty() || part == "." || part == "..";
        // An entry that exists under the exact name is kept whatever its type; only a missing one
        // is searched for by folded case.
        if (!special && !fs::exists(dir / next, ec)) {
            std::optional<std::string> match = FoldedEntry(dir, part, !last);
            // A single component without any match gives up the whole search; the unchanged exact
            // path then reads as a missing picture.
            if (!match) return exact;
            next = std::move(*match);
        }
        dir /= next;
        found += next;
        // Separators are rebuilt as '/', so "MouseImage\x.jpg" can come back as
        // "mouseimage/X.JPG".
        if (!last) found += '/';
    }
    return folder + found;
}

}  // namespace quelvard
