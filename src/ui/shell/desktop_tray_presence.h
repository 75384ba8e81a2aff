// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's trays of both kinds, followed as they come and go: an XEmbed tray (the
// owner of the X selection _NET_SYSTEM_TRAY_S<screen>, told by the X server) and a
// StatusNotifierItem host (org.kde.StatusNotifierWatcher on the session bus, told by the
// bus). Neither is polled: waiting for a tray costs no wakeups.

#include <memory>

#include "platform/qt/x11_tray_selection.h"
#include "ui/shell/tray_presence.h"

class QDBusServiceWatcher;

namespace quelvard {

class DesktopTrayPresence final : public TrayPresence {
public:
    DesktopTrayPresence();
    ~DesktopTrayPresence() override;

    bool Available() const override;
    bool StatusNotifier() const override { return statusNotifier_; }

private:
    void Changed();

    std::unique_ptr<X11TraySelection> xembed_;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
    bool statusNotifier_ = false;
};

}  // namespace quelvard
