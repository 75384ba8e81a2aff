// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window's surfaces meet the keyboard and assistive technology: every surface
// names its controls in the current language (NameControlsFor); the Button page's rows and
// the language button open menus, labels are labels and the frame's page tabs page tabs;
// Ctrl+Tab and Ctrl+Shift+Tab press the next (previous) page tab as a click on it would
// and move the keyboard focus to that tab,
// and Escape, Ctrl+Tab and Ctrl+Shift+Tab on a page go to the frame (whose Escape presses
// its Cancel, which hides the window).

#include <array>
#include <functional>

#include "skin/skin.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/control_names.h"

namespace quelvard {

// pages may hold nulls; frame and texts must outlive the pages' skins. currentPage
// answers the page in front.
void SetupMainWindowAccess(TSkin& frame, const std::array<TSkin*, kPageCount>& pages, const Localisation& texts,
                           std::function<int()> currentPage);

}  // namespace quelvard
