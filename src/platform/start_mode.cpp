// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/start_mode.h"

namespace quelvard {

// No parameters, or two or more (even "Hide" "Hide"), give a plain start. Only a lone, exactly
// matching word counts.
StartMode ParseStartMode(std::span<const std::string> parameters) {
    if (parameters.size() != 1) return StartMode::Normal;
    if (parameters[0] == "Destroy") return StartMode::Destroy;
    if (parameters[0] == "Hide") return StartMode::Hide;
    return StartMode::Normal;
}

}  // namespace quelvard
