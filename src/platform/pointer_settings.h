// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's pointer settings that a profile carries: mouse acceleration (enhanced
// pointer precision), pointer speed, wheel scroll lines and pointer trails. A query fails
// (nullopt) when the desktop cannot answer it, for instance when it has no such setting; a
// write says whether the desktop took the value and stored it for the user. The GNOME
// implementation works through GSettings; tests record the calls.

#include <optional>

namespace quelvard {

class PointerSettings {
public:
    virtual ~PointerSettings() = default;

    // Whether the pointer is accelerated (true) or follows the mouse one to one.
    virtual std::optional<bool> MouseAcceleration() = 0;
    virtual bool SetMouseAcceleration(bool on) = 0;
    // Pointer speed on the scale 1 (slowest) ... 10 (the desktop's middle) ... 20 (fastest):
    // the step nearest to the desktop's value.
    virtual std::optional<int> MouseSpeed() = 0;
    // Whether the desktop's value is exactly the one SetMouseSpeed(speed) writes. A desktop
    // whose own scale is finer than the 20 steps may hold a value between two of them; that
    // value is not in force even when its nearest step is speed.
    virtual std::optional<bool> MouseSpeedIs(int speed) = 0;
    virtual bool SetMouseSpeed(int speed) = 0;
    // Lines scrolled per wheel notch.
    virtual std::optional<int> WheelScrollLines() = 0;
    virtual bool SetWheelScrollLines(int lines) = 0;
    // Pointer trail positions: 0 or 1 shows no trails, 2 and more that many positions.
    virtual std::optional<int> MouseTrails() = 0;
    virtual bool SetMouseTrails(int count) = 0;
};

}  // namespace quelvard
