// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clicks on the parts of a surface's spin boxes and sliders, made as the user makes them:
// hover, press and release at one point.

#include <gtest/gtest.h>

#include <string>

#include "skin/skin.h"

namespace quelvard::testing {

inline void ClickAt(TSkin& skin, int x, int y) {
    skin.MouseUpdate(x, y, false, true);
    skin.MouseUpdate(x, y, true, true);
    skin.MouseUpdate(x, y, false, true);
}

// A click on the spin box's up (step > 0) or down arrow.
inline void ClickSpinArrow(TSkin& skin, const std::string& name, int step) {
    const TSkinButton* c = skin.FindControl(name);
    ASSERT_NE(c, nullptr) << name;
    ASSERT_EQ(c->Kind, TControlKind::SpinBox) << name;
    const TRect r = step > 0 ? c->SpinUpArea.Rect : c->SpinDownArea.Rect;
    ClickAt(skin, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A click on the middle of the stretch of a rectangular slider's track that selects value
// (the track is cut into one equal stretch per value; a reversed slider counts from the
// right).
inline void ClickSliderValue(TSkin& skin, const std::string& name, int value) {
    const TSkinButton* c = skin.FindControl(name);
    ASSERT_NE(c, nullptr) << name;
    ASSERT_TRUE(c->IsSlider()) << name;
    const TRect t = c->TrackArea.Rect;
    const int values = c->SliderMax - c->SliderMin + 1;
    const int position = c->SliderReversed ? c->SliderMax - value : value - c->SliderMin;
    ASSERT_GE(t.Width(), 2 * values) << name << ": the track is too short to pick each value";
    const int x = t.left + (2 * position + 1) * t.Width() / (2 * values);
    ClickAt(skin, x, (t.top + t.bottom) / 2);
}

}  // namespace quelvard::testing
