// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolkit's part of the rules window, as its model sees it: two lists placed on skin
// controls (the rules, the applications focused lately) and the window's end.

#include <string>
#include <string_view>
#include <vector>

#include "skin/bitmap.h"
#include "skin/hit_area.h"

namespace quelvard {

enum class AppRulesList { Rules, Recent };

class AppRulesWindowView {
public:
    virtual ~AppRulesWindowView() = default;

    // The list lies on area in these colours; name is what a screen reader calls it.
    virtual void PlaceList(AppRulesList list, const TRect& area, TColor back, TColor text,
                           std::u16string_view name) = 0;
    // The list's rows, and the row selected (-1: none).
    virtual void ShowRows(AppRulesList list, const std::vector<std::u16string>& rows, int selected) = 0;
    virtual int SelectedRow(AppRulesList list) const = 0;
    // Closes the window (its modal loop ends).
    virtual void EndWindow() = 0;
};

}  // namespace quelvard
