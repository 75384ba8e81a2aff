// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake/fake_pointer_settings.h"

namespace quelvard {

// The fake only records each write and answers it back, so a test can check what was written and
// whether the next query sees it.
bool FakePointerSettings::SetMouseAcceleration(bool on) {
    // The write is recorded before the refusal check, so Writes also lists refused writes.
    Writes.push_back(std::string("acceleration ") + (on ? "1" : "0"));
    if (RefuseWrites) return false;
    Acceleration = on;
    return true;
}

bool FakePointerSettings::SetMouseSpeed(int speed) {
    if (!Write("speed", speed, Speed)) return false;
    // A written speed lies exactly on its step, so MouseSpeedIs(speed) answers true until a test
    // moves the offset again. A refused write leaves the offset as it was.
    SpeedOffStep = 0;
    return true;
}

bool FakePointerSettings::Write(const char* what, int value, std::optional<int>& held) {
    Writes.push_back(std::string(what) + " " + std::to_string(value));
    if (RefuseWrites) return false;
    held = value;
    return true;
}

}  // namespace quelvard
