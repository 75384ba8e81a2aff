// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The geometry and values of slider controls (kind 4): rectangular sliders whose thumb runs
// along the track, and round sliders whose thumb runs on the mid circle of a ring sector.

#include <optional>

#include "skin/skin_button.h"

namespace quelvard {

// Makes c a slider with a thumb of thumbWidth x thumbHeight (0 x 0 without a thumb
// picture) and sets the value.
void MakeSlider(TSkinButton& c, int min, int max, int value, bool reversed, int thumbWidth,
                int thumbHeight);

// The value the point (x, y) selects, clamped into the range; nullopt when the slider
// cannot change (min >= max, an empty track, a point beyond a round slider's sweep).
std::optional<int> SliderValueAtPoint(const TSkinButton& c, int x, int y);

// Sets the value at the point; true when SliderValue changed.
bool ApplySliderPoint(TSkinButton& c, int x, int y);

// Clamps and stores the value; the thumb is placed by it unless it is being dragged.
void SetSliderValueOf(TSkinButton& c, int value);

// Places the thumb rectangle by SliderValue (empty when the slider has no thumb size or
// no range), then keeps it inside the track.
void PlaceThumb(TSkinButton& c);

// Moves the thumb under the point during a drag (centre x for a rectangular slider, the
// point on the mid circle for a round sector slider), kept inside the track.
void DragThumbTo(TSkinButton& c, int x, int y);

void KeepThumbInTrack(TSkinButton& c);

// The thumb's centre (left + width / 2, top + height / 2).
TPoint ThumbCentre(const TSkinButton& c);

}  // namespace quelvard
