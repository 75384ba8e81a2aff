// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tray's picture when neither icon file can be loaded: a tray entry without a picture
// cannot be seen, and so cannot be clicked or opened. Drawn here (a mouse seen from
// above, in the default skin's accent red) so that it needs no file.

#include <QIcon>

namespace quelvard {

QIcon BuiltInTrayPicture();

}  // namespace quelvard
