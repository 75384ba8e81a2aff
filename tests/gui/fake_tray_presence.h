// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A desktop's tray as the tests set it: present or not, of either kind.

#include "ui/shell/tray_presence.h"

namespace quelvard {

struct FakeTrayPresence : TrayPresence {
    bool available = false, statusNotifier = false;
    bool Available() const override { return available; }
    bool StatusNotifier() const override { return statusNotifier; }
    void Set(bool present, bool sni = false) {
        available = present;
        statusNotifier = sni;
        if (OnChanged) OnChanged();
    }
};

}  // namespace quelvard
