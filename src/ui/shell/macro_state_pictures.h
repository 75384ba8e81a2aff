// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five 16 x 16 state pictures of the macro manager's event list, drawn here: a red
// arrow pointing down (a key press), a red arrow pointing up (a key release), a clock, a
// mouse with its button marked red (a mouse-button press) and a plain mouse (a release).

#include <QPixmap>

namespace quelvard {

inline constexpr int kStatePictureSize = 16;

// Picture index (MacroStatePicture, macros/macro_event_item.h) 0..4; an empty pixmap for
// any other index.
QPixmap MacroStatePixmap(int index);

}  // namespace quelvard
