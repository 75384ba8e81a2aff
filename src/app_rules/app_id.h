// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An application's id as the desktop reports it: an X11 WM_CLASS class or instance, a
// Wayland app_id, a Flatpak or .desktop id. Ids are compared without regard to case. They
// are UTF-8 text in practice, nearly always ASCII; any bytes must still compare sanely.

#include <string>
#include <string_view>

namespace quelvard {

// True when text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The id's key for comparing without regard to case: a simple case fold of each code
// point (ASCII, Latin-1, Latin Extended-A and Additional, Greek, Cyrillic, Armenian and the
// full-width Latin letters fold; other scripts compare exactly). Bytes that are not
// well-formed UTF-8 are kept as they are, so such an id equals only itself.
std::string FoldAppId(std::string_view id);

// True when a and b are the same id without regard to case.
bool SameAppId(std::string_view a, std::string_view b);

}  // namespace quelvard
