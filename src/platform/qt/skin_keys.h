// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys a skinned surface acts on, from Qt's key events: Tab and Shift+Tab (focus),
// Space and Enter (press), the arrows (step), Escape, Alt+Down and the Menu key (open the
// control's menu), Ctrl+Tab and Ctrl+Shift+Tab (next and previous page). Nothing for any
// other key or combination, which then goes on to the parent widget as usual.

#include <QKeyEvent>

#include <optional>

#include "platform/skin_controls.h"

namespace quelvard {

std::optional<SkinKey> SkinKeyOf(const QKeyEvent& event);

}  // namespace quelvard
