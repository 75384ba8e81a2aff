// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window's logic asks of the toolkit window that hosts its five surfaces.
// The Qt implementation is a borderless widget; tests record the calls.

#include "platform/pixel_buffer.h"

namespace quelvard {

class MainWindowShell {
public:
    virtual ~MainWindowShell() = default;

    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Restores the window from minimised and brings it to the foreground.
    virtual void RestoreAndActivate() = 0;
    // Closes the main window: it only hides into the tray unless the application is
    // exiting, in which case the application ends.
    virtual void CloseMainWindow() = 0;
    // Minimises the application; the window stays on the taskbar.
    virtual void MinimiseApplication() = 0;
    // The window's rectangle on the screen (dialogs centre themselves over it).
    virtual PixelRect WindowRect() const = 0;
};

}  // namespace quelvard
