// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A notice to the user from a program that mostly sits in the tray: a title and a line of
// text that the desktop shows on its own (a bubble, the notification list), whether or not
// a window of the program is open. Sending never waits for the desktop: whether and when
// the notice shows is the implementation's business, and one it cannot deliver is reported
// by it (standard error), never thrown back to the caller. The Qt implementation sends
// org.freedesktop.Notifications on the session bus and falls back to the tray icon's
// message; tests record the calls.

#include <string>

namespace quelvard {

struct DesktopNotice {
    std::u16string Title;
    std::u16string Body;
};

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    virtual void Notify(const DesktopNotice& notice) = 0;
};

}  // namespace quelvard
