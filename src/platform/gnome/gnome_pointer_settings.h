// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pointer settings of a GNOME desktop, through GSettings: the schema
// "org.gnome.desktop.peripherals.mouse" with its keys "speed" (-1 ... 1) and
// "accel-profile" ("adaptive", "flat", or "default", which accelerates). GNOME has no
// setting for wheel scroll lines or pointer trails: those queries fail. Without the schema
// (another desktop, no desktop at all) every query fails and nothing is written. A write is
// flushed to the settings store at once; a write the store refuses is reported in the
// result and logged, one line per setting for the life of the object.

#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/pointer_settings.h"

namespace quelvard {

// Pointer speed 1 ... 20 on GNOME's scale: 1 -> -1.0, 10 -> 0.0, 20 -> 1.0, in ninths below
// 10 and tenths from 10 up.
double GnomeSpeedOf(int speed);
// The pointer speed nearest to a GNOME speed (clamped into 1 ... 20); nullopt for a value
// that is no number.
std::optional<int> PointerSpeedOfGnome(double value);

class GnomePointerSettings final : public PointerSettings {
public:
    // The schema is looked up in the default schema source of the process at the first
    // query. `log` receives the lines about refused writes.
    explicit GnomePointerSettings(std::ostream& log);
    ~GnomePointerSettings() override;
    GnomePointerSettings(const GnomePointerSettings&) = delete;
    GnomePointerSettings& operator=(const GnomePointerSettings&) = delete;

    // Whether the desktop has the mouse schema (with a speed or an acceleration key).
    bool Available() const { return Open() != nullptr; }

    std::optional<bool> MouseAcceleration() override;
    bool SetMouseAcceleration(bool on) override;
    std::optional<int> MouseSpeed() override;
    // The stored double compared with GnomeSpeedOf(speed), bit for bit as written.
    std::optional<bool> MouseSpeedIs(int speed) override;
    bool SetMouseSpeed(int speed) override;
    std::optional<int> WheelScrollLines() override;
    bool SetWheelScrollLines(int lines) override;
    std::optional<int> MouseTrails() override;
    bool SetMouseTrails(int count) override;

private:
    struct Store;
    // Flushes a write to the store, or logs the first refused write of a setting; passes
    // `written` on.
    bool AfterWrite(bool written, const std::string& setting);

    // The settings, looked up at the first use.
    Store* Open() const;
    mutable bool opened_ = false;
    mutable std::unique_ptr<Store> settings_;
    std::ostream& log_;
    std::set<std::string> logged_;
};

}  // namespace quelvard
