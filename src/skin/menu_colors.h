// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of a popup menu that opens under a skinned control, taken from that control's
// own pictures, so that a menu matches whatever skin set is installed. Skin description
// files name no colours, so every colour comes from the state pictures:
//  - background: the colour most of the control shows in the Normal picture: per channel
//    the median of the pixels in its rectangle, so a badge, a border or artwork text in the
//    picture does not tint it and a gradient gives its middle;
//  - highlight (the item under the pointer): the skin's accent as the control's hover shows
//    it. Of the pixels in its rectangle whose Over colour differs noticeably from Normal,
//    each distinct colour scores its pixel count times (1 + its chroma, max - min channel),
//    and the best scoring colour is the highlight: the colour the hover paints most,
//    favouring a coloured accent over a merely lightened gradient. Without an Over picture
//    or without a change, the Down picture the same way; without that, the background
//    mixed a third of the way towards its text colour;
//  - text on either: white on a dark colour, black on a light one (luma 0.299 R +
//    0.587 G + 0.114 B below 140 is dark);
//  - disabled text: the background mixed 40 % towards its text colour;
//  - edge (the menu's frame line): the background mixed 25 % towards its text colour.
// Without a Normal picture the background is white, as the engine's own control colours.

#include <optional>

#include "skin/bitmap.h"
#include "skin/hit_area.h"

namespace quelvard {

class TSkin;
class TSkinButton;

struct MenuColors {
    TColor Background = 0xFFFFFF;
    TColor Text = 0;
    TColor DisabledText = 0;
    TColor Edge = 0;
    TColor Highlight = 0;
    TColor HighlightedText = 0;
    friend bool operator==(const MenuColors&, const MenuColors&) = default;
};

// The rules above on the given pictures (any may be null) inside rect.
MenuColors MenuColorsOf(const TBitmap* normal, const TBitmap* over, const TBitmap* down, const TRect& rect);
// The same on the skin's state pictures at the control's rectangle.
MenuColors MenuColorsFor(const TSkin& skin, const TSkinButton& control);

// White or black, whichever reads on colour.
TColor TextColorOn(TColor colour);
// a moved part of the way towards b (part in hundredths).
TColor Mix(TColor a, TColor b, int part);
// Per channel the median of the picture's pixels inside rect; none without a picture or
// pixels there.
std::optional<TColor> MedianColor(const TBitmap* picture, const TRect& rect);

}  // namespace quelvard
