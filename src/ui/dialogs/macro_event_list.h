// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The macro manager's event list as the dialog's logic uses it: the recorder's view of it
// (RecorderEventList) and what the manager does with it. The Qt list view implements it.

#include <vector>

#include "macros/macro_recorder.h"
#include "profiles/profile_record.h"

namespace quelvard {

class MacroEventList : public RecorderEventList {
public:
    // Cleared, then one row per event of f in order (events that are neither keys nor mouse
    // buttons get none), scrolled to the end.
    virtual void Fill(const TButtonFunction& f) = 0;
    // The rows' data in order (the key code, plus 256 for a press).
    virtual std::vector<int> Data() const = 0;
    virtual void RemoveAt(int index) = 0;
    // The selected row, or -1.
    virtual int SelectedIndex() const = 0;
};

}  // namespace quelvard
