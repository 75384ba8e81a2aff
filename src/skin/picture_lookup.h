// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the file of a picture that a skin names. Skin artwork is written on systems whose
// file names ignore case, so a description file may say "Normal.BMP" for normal.bmp or
// "MouseImage\x.jpg" for mouseimage/X.JPG.

#include <string>
#include <string_view>

namespace quelvard {

// folder + name, where name is a picture name as a skin gives it (relative to the skins
// folder, backslashes or slashes between folders). When that exact path exists it is the
// answer. Otherwise each component of name is matched in its folder: an existing exact
// component is kept, else an entry whose name equals it ignoring ASCII case is taken (a
// folder for the inner components, a regular file for the last; of several such entries
// the first in byte order). When a component has no match at all, the exact path is
// returned unchanged (a missing picture). folder itself is used as it stands.
std::string FindSkinPicture(const std::string& folder, std::string_view name);

// Whether a and b are equal when the ASCII letters A-Z are folded to a-z (other bytes are
// compared as they are).
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace quelvard
