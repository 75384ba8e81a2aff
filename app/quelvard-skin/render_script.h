// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The event scripts of `quelvard-skin render`: ';'-separated steps run on one skin.
//   checked NAME 0|1            enabled NAME 0|1          caption NAME TEXT
//   group NAME GROUP            swatch NAME RRGGBB
//   slider NAME MIN MAX VALUE   spin NAME MIN MAX VALUE   progress NAME MIN MAX VALUE MARK
//   move X Y    down X Y    up X Y    leave
// Control names may contain blanks: NAME is every word between the keyword and the step's
// trailing numbers, or it is quoted with ' or ". For caption, an unquoted NAME is the
// longest run of leading words that names a control of the skin (else the first word).
// Mouse steps run with the window in the foreground; RedrawAll runs once before the first
// mouse step, or at the end when there is none.

#include <stdexcept>
#include <string_view>

#include "headless_host.h"
#include "skin/skin.h"

namespace quelvard {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises ScriptError naming a step that does not read; steps before it have run.
void RunRenderScript(TSkin& skin, HeadlessHost& host, std::string_view script);

}  // namespace quelvard
