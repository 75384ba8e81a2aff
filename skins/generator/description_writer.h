// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the skin description file of one surface: [SCREEN] with its pictures (and the
// start position of a dialog), [BUTTONPOS] with one control line per control.

#include <QString>

#include "layout_file.h"

namespace quelvard::art {

struct SurfacePictures {
    QString mask, normal, over, down, disable;  // names relative to the skins folder
};

// The description file's text.
QString DescriptionText(const SurfaceLayout& layout, const SurfacePictures& pictures);

// The control line of one control: "Name,x,y,w,h" or, for a dial, with its round area.
QString ControlLine(const LayoutItem& control);

}  // namespace quelvard::art
