// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pointer settings held in memory for tests: each query answers its value or fails
// (nullopt); each write is recorded ("speed 18") and, unless writes are refused, becomes the
// value the next query answers.

#include <optional>
#include <string>
#include <vector>

#include "platform/pointer_settings.h"

namespace quelvard {

class FakePointerSettings final : public PointerSettings {
public:
    std::optional<bool> Acceleration;
    std::optional<int> Speed, ScrollLines, Trails;
    bool RefuseWrites = false;
    // "acceleration 0|1", "speed N", "lines N", "trails N", in call order.
    std::vector<std::string> Writes;

    std::optional<bool> MouseAcceleration() override { return Acceleration; }
    bool SetMouseAcceleration(bool on) override;
    // How far the desktop's own value lies from the step Speed (a desktop with a finer
    // scale, set by another program); a write puts it on the step.
    double SpeedOffStep = 0;

    std::optional<int> MouseSpeed() override { return Speed; }
    std::optional<bool> MouseSpeedIs(int speed) override {
        return Speed ? std::optional<bool>(*Speed == speed && SpeedOffStep == 0) : std::nullopt;
    }
    bool SetMouseSpeed(int speed) override;
    std::optional<int> WheelScrollLines() override { return ScrollLines; }
    bool SetWheelScrollLines(int lines) override { return Write("lines", lines, ScrollLines); }
    std::optional<int> MouseTrails() override { return Trails; }
    bool SetMouseTrails(int count) override { return Write("trails", count, Trails); }

private:
    bool Write(const char* what, int value, std::optional<int>& held);
};

}  // namespace quelvard
