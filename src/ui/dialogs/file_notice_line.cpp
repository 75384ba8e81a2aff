// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/file_notice_line.h"

#include <vector>

#include "core/utf_text.h"

namespace quelvard {
namespace {

constexpr std::u16string_view kEllipsis = u"\u2026";

// Text split into its characters (a surrogate pair is one), so that no cut splits one.
std::vector<std::u16string_view> Characters(std::u16string_view text) {
    std::vector<std::u16string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                          text[i + 1] <= 0xDFFF;
        const std::size_t n = pair ? 2 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// The characters with `removed` of them taken from the middle and "…" in their place (the
// half that is kept at the start being the smaller one).
std::u16string WithoutMiddle(const std::vector<std::u16string_view>& chars, std::size_t removed) {
    if (removed == 0) {
        std::u16string all;
        for (const auto c : chars) all += c;
        return all;
    }
    const std::size_t kept = chars.size() - removed, head = kept / 2, tail = kept - head;
    std::u16string out;
    for (std::size_t i = 0; i < head; ++i) out += chars[i];
    out += kEllipsis;
    for (std::size_t i = chars.size() - tail; i < chars.size(); ++i) out += chars[i];
    return out;
}

}  // namespace

FileNoticeLine MakeFileNoticeLine(std::string_view line, const std::filesystem::path& file) {
    FileNoticeLine out;
    const std::string path = file.string();
    const std::size_t at = path.empty() ? std::string_view::npos : line.find(path);
    if (at == std::string_view::npos) {
        out.Text = Utf8ToUtf16(line);
        return out;
    }
    out.Text = Utf8ToUtf16(line.substr(0, at));
    out.PathStart = out.Text.size();
    out.Text += Utf8ToUtf16(path);
    out.PathLength = out.Text.size() - out.PathStart;
    out.Text += Utf8ToUtf16(line.substr(at + path.size()));
    return out;
}

std::u16string FitFileNoticeLine(const FileNoticeLine& line, int width,
                                 const std::function<int(std::u16string_view)>& widthOf) {
    if (line.PathLength == 0 || line.PathStart + line.PathLength > line.Text.size() || widthOf(line.Text) <= width)
        return line.Text;
    const std::u16string_view text(line.Text);
    const std::u16string_view before = text.substr(0, line.PathStart), path = text.substr(line.PathStart, line.PathLength),
                              after = text.substr(line.PathStart + line.PathLength);
    // The folder part ends before the last separator; the name follows it.
    const std::size_t slash = path.rfind(u'/');
    const std::u16string_view folder = slash == std::u16string_view::npos ? std::u16string_view{} : path.substr(0, slash);
    const std::u16string_view separator = slash == std::u16string_view::npos ? std::u16string_view{} : u"/";
    const std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    const std::vector<std::u16string_view> folderChars = Characters(folder), nameChars = Characters(name);
    const std::size_t folderCount = folderChars.size(), levels = folderCount + nameChars.size();

    // The line with `level` characters of the path taken away: the folder's first, then the name's.
    const auto shortened = [&](std::size_t level) {
        std::u16string out(before);
        if (level <= folderCount) {
            out += WithoutMiddle(folderChars, level);
            out += separator;
            out += name;
        } else {
            if (folderCount > 0) out += kEllipsis;
            out += separator;
            out += WithoutMiddle(nameChars, level - folderCount);
        }
        out += after;
        return out;
    };
    // The fewest characters taken away that make the line fit (the whole line did not).
    std::size_t low = 1, high = levels;
    if (levels == 0 || widthOf(shortened(levels)) > width) return shortened(folderCount);
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (widthOf(shortened(mid)) <= width)
            high = mid;
        else
            low = mid + 1;
    }
    return shortened(low);
}

}  // namespace quelvard
