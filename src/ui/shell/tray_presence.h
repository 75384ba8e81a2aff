// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the desktop has a tray for the application's icon now. A tray may come at any
// time (a login that starts the application before the panel, a panel restarted) and may
// go; the owner is told at each change, by the desktop, never by asking it again.

#include <functional>

namespace quelvard {

class TrayPresence {
public:
    virtual ~TrayPresence() = default;
    // A tray runs now.
    virtual bool Available() const = 0;
    // The tray is a StatusNotifierItem host's (KDE, GNOME's AppIndicator extension, a
    // wlroots panel): its click on the item activates it; it has no double click.
    virtual bool StatusNotifier() const = 0;
    // Called whenever Available() or StatusNotifier() may have changed.
    std::function<void()> OnChanged;
};

}  // namespace quelvard
