// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Telling the user about a profile write that the mouse did not take, so that a mouse
// holding part of a profile never looks like one that holds all of it: while the main
// window is shown, the skinned warning box (modal: whatever the click goes on to do, such
// as OK hiding the window, comes after it is closed); while it is hidden (a receiver's
// arrival, a write started from elsewhere), a desktop notice. One per write that ended so.

#include "device/device_observers.h"
#include "platform/desktop_notifier.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/i18n/localisation.h"
#include "ui/main_window/main_window_shell.h"

namespace quelvard {

enum class WriteNoticeWay { None, WarningBox, DesktopNotice };

// How the user learns of a write that ended with outcome, the main window shown or not.
WriteNoticeWay WriteNoticeWayOf(SyncOutcome outcome, bool windowShown);

class WriteFailureNotices final : public ProfileWriteObserver {
public:
    // Every reference must outlive this object.
    WriteFailureNotices(const MainWindowShell& window, MessageBoxes& messages, DesktopNotifier& notifier,
                        const Localisation& texts);

    void ProfileWriteEnded(SyncOutcome outcome) override;

private:
    const MainWindowShell& window_;
    MessageBoxes& messages_;
    DesktopNotifier& notifier_;
    const Localisation& texts_;
};

}  // namespace quelvard
