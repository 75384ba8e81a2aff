// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the application was asked to start, from its command-line parameters.

#include <span>
#include <string>

namespace quelvard {

enum class StartMode {
    Normal,   // a plain start: the main window appears at the mouse's first connection
    Hide,     // "Hide": the window stays hidden at the first connection
    Destroy,  // "Destroy": end the running instance and start nothing
};

// The words count only as the one and only parameter, compared exactly (case-sensitive);
// anything else is a plain start. parameters excludes the program's own name.
StartMode ParseStartMode(std::span<const std::string> parameters);

}  // namespace quelvard
