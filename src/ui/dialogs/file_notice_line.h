// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line of a notice that names a file and why ("Unable to write to FILE: the reason",
// "FILE: not a valid profile file"), and its fitting into a box of a given width: the
// path gives way in its middle, the file name and the reason are kept.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quelvard {

// The line, and where the file's path is in it (UTF-16 code units).
struct FileNoticeLine {
    std::u16string Text;
    std::size_t PathStart = 0;
    std::size_t PathLength = 0;  // 0: the line names no path that may be shortened
};

// The UTF-8 line as UTF-16, its path part being the first place the file's path is
// written in it (none when the line does not hold the path).
FileNoticeLine MakeFileNoticeLine(std::string_view line, const std::filesystem::path& file);

// The line, as it is when widthOf(line) <= width. Otherwise characters of the path's folder
// part, from its middle outwards, give way to "…" ("/home/…/profiles/test.pro") until the
// line fits; when the folder is gone ("…/test.pro") and the line is still too wide, the
// middle of the file name gives way too. Nothing outside the path changes, and no character
// is split (a surrogate pair stays whole). When even the shortest path is too wide (the
// rest of the line is wider than the box), the result keeps the file name whole without its
// folder ("…/test.pro: a reason longer than the box"): it is then the box's part to wrap
// it. widthOf must not grow when characters are taken away (a measured line does not).
std::u16string FitFileNoticeLine(const FileNoticeLine& line, int width,
                                 const std::function<int(std::u16string_view)>& widthOf);

}  // namespace quelvard
