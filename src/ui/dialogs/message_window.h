// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolkit window the skinned message box lives in: borderless, created once and reused.
// The Qt implementation is a frameless widget whose modal loop is a nested event loop;
// tests drive the skin from inside RunModal.

#include "platform/skin_host.h"

namespace quelvard {

class MessageWindow {
public:
    virtual ~MessageWindow() = default;

    // The host the message skin draws on (may be null: the skin then draws into its buffer).
    virtual SkinHost* Host() = 0;
    // Screen position and size of the window.
    virtual void Place(int left, int top, int width, int height) = 0;
    // Shows the window modally and returns when EndModal was called or the user closed the
    // window another way; the window is hidden again then.
    virtual void RunModal() = 0;
    // Ends the modal loop after the event being handled.
    virtual void EndModal() = 0;
};

}  // namespace quelvard
