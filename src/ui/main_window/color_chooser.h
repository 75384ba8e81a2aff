// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour dialog the light and stage colours are edited with. The Qt implementation is
// a modal QColorDialog over the main window; tests answer from a script.

#include <optional>

#include "skin/skin.h"

namespace quelvard {

class ColorChooser {
public:
    virtual ~ColorChooser() = default;
    // Runs the dialog preset with `preset` (R | G << 8 | B << 16); the chosen colour in the
    // same form, or nothing when the user cancelled.
    virtual std::optional<TColor> ChooseColor(TColor preset) = 0;
};

}  // namespace quelvard
