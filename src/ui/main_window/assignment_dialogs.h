// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The button assignment dialog as the main window opens it. The Qt implementation is a
// modal skinned window over the main window; tests answer from a script and may let device
// events arrive while it is open.

#include <string_view>

#include "profiles/profile_record.h"

namespace quelvard {

class AssignmentDialogs {
public:
    virtual ~AssignmentDialogs() = default;
    // Runs the dialog of mode 0..4 on its skin file, editing slot; true when the user
    // confirmed it, slot then holding the edited record.
    virtual bool EditSlot(std::string_view skinFile, int mode, TButtonSlot& slot) = 0;
};

}  // namespace quelvard
