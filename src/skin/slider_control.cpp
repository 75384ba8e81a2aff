// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/slider_control.h"

#include <cmath>

namespace quelvard {

namespace {

// Factor for converting degrees to the radians that std::cos and std::sin take.
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The point at angle degrees on the circle of radius r around the centre, truncated.
TPoint PointOnCircle(const THitArea& a, double degrees, int r) {
    const double rad = degrees * kRadiansPerDegree;
    // The centre is added before truncating, so the cast rounds the final coordinate toward zero.
    return TPoint{static_cast<int>(std::cos(rad) * r + a.Centre.x),
                  static_cast<int>(std::sin(rad) * r + a.Centre.y)};
}

// The size is kept; integer halving puts an odd extra pixel on the right or bottom. For example, w
// = 5 and p.x = 10 give left 8 and right 13.
void CentreThumbOn(TRect& thumb, TPoint p) {
    const int w = thumb.Width(), h = thumb.Height();
    thumb.left = p.x - w / 2;
    thumb.top = p.y - h / 2;
    thumb.right = thumb.left + w;
    thumb.bottom = thumb.top + h;
}

}  // namespace

void MakeSlider(TSkinButton& c, int min, int max, int value, bool reversed, int thumbWidth,
                int thumbHeight) {
    c.Kind = TControlKind::Slider;
    c.SliderMin = min;
    c.SliderMax = max;
    c.SliderReversed = reversed;
    c.TrackArea = c.Area;
    c.ThumbArea = c.Area;
    const TRect& t = c.TrackArea.Rect;
    // The thumb is accepted only with a positive size, half its width below the track width and
    // its height fitting the track. Otherwise the thumb rect is left empty. Its left of 0 is only
    // a start; SetSliderValueOf places it.
    if (thumbWidth > 0 && thumbHeight > 0 && thumbWidth / 2 < t.Width() && thumbHeight <= t.Height()) {
        c.ThumbArea.Rect = TRect{0, t.top, thumbWidth, t.top + thumbHeight};
    } else {
        c.ThumbArea.Rect = TRect{};
    }
    SetSliderValueOf(c, value);
}

std::optional<int> SliderValueAtPoint(const TSkinButton& c, int x, int y) {
    const TRect& t = c.TrackArea.Rect;
    // Only x is clamped into the track; y is used unclamped for a round slider's angle.
    x = Clamp(x, t.left, t.right);
    const int min = c.SliderMin, max = c.SliderMax;
    if (min >= max) return std::nullopt;
    long long position;
    if (c.Area.Round) {
        const double a = AngleBetween(c.Area.Centre, c.Area.SectorStart, TPoint{x, y});
        if (a > c.Area.Sweep || c.Area.Sweep <= 0) return std::nullopt;
        const float factor = static_cast<float>(max - min) / static_cast<float>(c.Area.Sweep);
        // For example, with range 0..10 and a sweep of 270, an angle of 135 gives 135 × 10/270 +
        // 0.5 = 5.5, so the position is 5.
        position = static_cast<long long>(a * static_cast<double>(factor) + 0.5);
    } else {
        if (t.Width() <= 0) return std::nullopt;
        // The track is cut into max - min + 1 equal bins.
        const float factor = static_cast<float>(static_cast<double>(max) - min + 1) /
                             static_cast<float>(t.Width());
        position = static_cast<long long>(static_cast<double>(x - t.left) * static_cast<double>(factor));
    }
    // A reversed slider counts the position down from max.
    const long long value = c.SliderReversed ? max - position : min + position;
    return static_cast<int>(value < min ? min : (value > max ? max : value));
}

bool ApplySliderPoint(TSkinButton& c, int x, int y) {
    const std::optional<int> value = SliderValueAtPoint(c, x, y);
    // When the value is unchanged, the slider and its thumb are left untouched.
    if (!value || *value == c.SliderValue) return false;
    SetSliderValueOf(c, *value);
    return true;
}

void SetSliderValueOf(TSkinButton& c, int value) {
    if (c.Kind != TControlKind::Slider) return;
    // An inverted range forces SliderMin. A pressed thumb is not moved, so a drag keeps it under
    // the pointer.
    c.SliderValue = c.SliderMin <= c.SliderMax ? Clamp(value, c.SliderMin, c.SliderMax) : c.SliderMin;
    if (!c.ThumbArea.Pressed) PlaceThumb(c);
}

void PlaceThumb(TSkinButton& c) {
    TRect& thumb = c.ThumbArea.Rect;
    const int w = thumb.Width(), h = thumb.Height();
    const int min = c.SliderMin, max = c.SliderMax;
    // The size is read from the thumb itself, so once the thumb is emptied it stays empty on every
    // later call.
    if (w <= 0 || h <= 0 || min >= max) {
        thumb = TRect{};
        return;
    }
    const long long p = c.SliderReversed ? static_cast<long long>(max) - c.SliderValue
                                         : static_cast<long long>(c.SliderValue) - min;
    if (c.Area.Round) {
        // The angle is proportional to the position, plus half a degree. For example, a sweep of
        // 270 with range 0..10 and position 5 gives 135.5.
        c.ThumbAngle = c.Area.Sweep / (static_cast<double>(max) - min) * static_cast<double>(p) + 0.5;
        CentreThumbOn(thumb, PointOnCircle(c.Area, c.Area.StartAngle + c.ThumbAngle, c.Area.MidRadius));
    } else {
        const TRect& t = c.TrackArea.Rect;
        const float factor = static_cast<float>(t.Width() - w) / static_cast<float>(static_cast<double>(max) - min);
        // The left edge runs from t.left to t.right − w. For example, a 100-wide track, a 20-wide
        // thumb and range 0..10 give factor 8; position 5 gives offset 40.
        const int offset = static_cast<int>(static_cast<double>(p) * static_cast<double>(factor) + 0.5);
        thumb.left = t.left + offset;
        thumb.right = thumb.left + w;
    }
    KeepThumbInTrack(c);
}

void DragThumbTo(TSkinButton& c, int x, int y) {
    TRect& thumb = c.ThumbArea.Rect;
    // A rectangular thumb follows only x. A round slider that is not a sector leaves the thumb
    // where it is. A sector ignores points beyond its sweep, so the thumb stays at its last angle.
    if (!c.Area.Round) {
        const int w = thumb.Width();
        thumb.left = x - w / 2;
        thumb.right = thumb.left + w;
    } else if (c.Area.Sector) {
        const double a = AngleBetween(c.Area.Centre, c.Area.SectorStart, TPoint{x, y});
        if (a <= c.Area.Sweep) {
            c.ThumbAngle = a;
            CentreThumbOn(thumb, PointOnCircle(c.Area, c.Area.StartAngle + a, c.Area.MidRadius));
        }
    }
    KeepThumbInTrack(c);
}

// The thumb is shifted, never resized, and each axis is handled on its own. A thumb larger than
// the track can still leave one edge outside it.
void KeepThumbInTrack(TSkinButton& c) {
    TRect& thumb = c.ThumbArea.Rect;
    const TRect& t = c.TrackArea.Rect;
    if (thumb.left < t.left) {
        const int d = t.left - thumb.left;
        thumb.left += d;
        thumb.right += d;
    } else if (thumb.right > t.right) {
        const int d = thumb.right - t.right;
        thumb.left -= d;
        thumb.right -= d;
    }
    if (thumb.top < t.top) {
        const int d = t.top - thumb.top;
        thumb.top += d;
        thumb.bottom += d;
    } else if (thumb.bottom > t.bottom) {
        const int d = thumb.bottom - t.bottom;
        thumb.top -= d;
        thumb.bottom -= d;
    }
}

TPoint ThumbCentre(const TSkinButton& c) {
    const TRect& r = c.ThumbArea.Rect;
    return TPoint{r.left + r.Width() / 2, r.top + r.Height() / 2};
}

}  // namespace quelvard
