// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/skin_button.h"

namespace quelvard {

// Every sub-area starts as a copy of the whole control's hit area, and the text rectangle starts
// as that area's rectangle.
TSkinButton::TSkinButton(std::string name, const THitArea& area)
    : Name(std::move(name)),
      Area(area),
      SpinTextArea(area),
      SpinUpArea(area),
      SpinDownArea(area),
      ThumbArea(area),
      TrackArea(area),
      TextRect(area.Rect) {}

}  // namespace quelvard
