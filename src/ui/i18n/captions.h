// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Setting the localised captions of the main window from a text table. A caption is set
// with SetControlCaption, which redraws a control only when its text changes; a control or
// menu item that does not exist is skipped.

#include "skin/skin.h"
#include "ui/i18n/caption_targets.h"
#include "ui/i18n/text_tables.h"

namespace quelvard {

// Every localised caption: the menu items, then, for each skinned window that exists (the
// frame, the Button page, the ADV page, the DPI page), ApplyCommonCaptions, the window's own
// captions (on the DPI page followed by ApplyDpiColorCaptions) and RedrawAll.
// dpiIndicator is the "DPI Indicator" setting.
void ApplyLanguageCaptions(TextTable texts, const CaptionTargets& targets, int dpiIndicator);

// The buttons every page shares: OK, Cancel, Apply, Save, Load, Reset, Reset All and the five
// profile tabs ("PROFILE 1" ... "PROFILE 5"). Nothing when skin is null.
void ApplyCommonCaptions(TextTable texts, TSkin* skin);

// The DPI page's colour-mode captions, which follow the "DPI Indicator" setting (above 0:
// "DPI1" ... "DPI5", else "PROFILE1" ... "PROFILE5"). Nothing when dpiPage is null.
void ApplyDpiColorCaptions(TextTable texts, TSkin* dpiPage, int dpiIndicator);

}  // namespace quelvard
