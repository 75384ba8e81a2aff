// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the GNOME pointer settings in a process of its own, so that each run finds the
// settings store and schemas its environment names (GIO reads them once per process).
// Prints what the queries answer, then writes each setting twice and queries again; the
// refused writes are logged on stderr.

#include <iostream>
#include <optional>
#include <string>

#include "platform/gnome/gnome_pointer_settings.h"

namespace {

std::string Text(const std::optional<bool>& v) { return v ? (*v ? "on" : "off") : "fail"; }
std::string Text(const std::optional<int>& v) { return v ? std::to_string(*v) : "fail"; }
const char* Outcome(bool written) { return written ? "ok" : "refused"; }

void Queries(quelvard::PointerSettings& s) {
    std::cout << "acceleration " << Text(s.MouseAcceleration()) << "\n";
    std::cout << "speed " << Text(s.MouseSpeed()) << "\n";
    std::cout << "lines " << Text(s.WheelScrollLines()) << "\n";
    std::cout << "trails " << Text(s.MouseTrails()) << "\n";
}

}  // namespace

int main() {
    quelvard::GnomePointerSettings settings(std::cerr);
    std::cout << "available " << (settings.Available() ? 1 : 0) << "\n";
    Queries(settings);
    for (int round = 0; round < 2; ++round) {
        std::cout << "write acceleration off " << Outcome(settings.SetMouseAcceleration(false)) << "\n";
        std::cout << "write speed 20 " << Outcome(settings.SetMouseSpeed(20)) << "\n";
        std::cout << "write lines 3 " << Outcome(settings.SetWheelScrollLines(3)) << "\n";
        std::cout << "write trails 0 " << Outcome(settings.SetMouseTrails(0)) << "\n";
    }
    Queries(settings);
    return 0;
}
