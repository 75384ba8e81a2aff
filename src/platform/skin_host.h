// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a skinned surface (TSkin) needs from the window it lives in. The Qt implementation is
// a widget that shows the back buffer and forwards its mouse events; tests use a recording
// fake. All calls happen on the user-interface thread.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/pixel_buffer.h"
#include "platform/skin_controls.h"

namespace quelvard {

// Where a host sends the input of its surface: the mouse events (button down, move, button
// up; in surface coordinates) and the ticks of the hover timer; the keys and the keyboard
// focus; and the questions and actions of assistive technology (skin_controls.h). Any of
// them may be empty.
struct SkinInput {
    std::function<void(int x, int y)> mouseEvent;
    std::function<void()> hoverTick;
    // A key while the surface has the keyboard focus; true when it was taken.
    std::function<bool(SkinKey key)> keyPress;
    // The surface got the keyboard focus (entry says where the focus mark goes) or lost it.
    std::function<void(SkinFocusEntry entry)> focusIn;
    std::function<void()> focusOut;
    // The live controls in reading order, and one of them by its key (nothing when the
    // surface has no such control).
    std::function<std::vector<SkinControlInfo>()> describeControls;
    std::function<std::optional<SkinControlInfo>(std::string_view key)> describeControl;
    // An action on the control with that key, done as the equivalent click or key does it;
    // false when the control is not there, not enabled or has no such action.
    std::function<bool(std::string_view key, SkinAction action)> act;
};

class SkinHost {
public:
    virtual ~SkinHost() = default;

    // The cursor position in screen coordinates (used to drag the window).
    virtual PixelPoint CursorPosition() = 0;
    // Whether the window that the surface belongs to is the active (foreground) window.
    virtual bool IsForeground() = 0;
    // The physical state of the primary mouse button at this moment, honouring swapped
    // buttons (the left button for a right-handed set-up).
    virtual bool PrimaryButtonDown() = 0;
    // Whether the cursor is over the surface itself and no other window lies above it
    // there. Asked on each hover-timer tick.
    virtual bool CursorOverSurface() = 0;

    // Moves the top-level window by (dx, dy), keeping its size.
    virtual void MoveWindowBy(int dx, int dy) = 0;
    // Hands a move of the top-level window to the window system, which then follows the
    // pointer until the button is released (the only way a window moves on some desktops).
    // False when the system cannot: the skin then moves the window itself.
    virtual bool StartSystemMove() { return false; }
    // Shapes the top-level window as the union of rectangles (each one pixel high, in
    // surface coordinates). An empty list with rectangular == true removes any shape.
    virtual void SetWindowRegion(const std::vector<PixelRect>& rectangles, bool rectangular) = 0;

    // Places the surface at (left, top) in its window with the size of the back buffer.
    virtual void PlaceSurface(int left, int top, int width, int height) = 0;
    // The back buffer changed inside `changed` (surface coordinates): repaint that part.
    // The buffer's memory stays valid until the skin is destroyed.
    virtual void ShowBuffer(const PixelBufferView& buffer, const PixelRect& changed) = 0;
    // The skin whose buffer was shown is being destroyed: the host lets go of the memory
    // (a host that shows the buffer without a copy must not paint it any more).
    virtual void ReleaseBuffer() {}
    // The skin `owner` takes over the surface's mouse events and hover-timer ticks, in place
    // of whoever had them; a hover timer still running for that one stops. A host that
    // produces no input of its own may ignore it.
    virtual void AttachInput(const void* /*owner*/, SkinInput /*input*/) {}
    // The skin `owner` is being destroyed: when the input is still attached to it, the host
    // drops it, so that no event reaches that skin any more, and answers true. False when a
    // newer skin has taken the input over: the surface, its buffer and its timer are that
    // skin's now.
    virtual bool DetachInput(const void* /*owner*/) { return true; }
    // Brings the surface in front of its sibling widgets in the window.
    virtual void BringToFront() {}
    // Shows or hides the surface (a page not in front is hidden, not merely covered, so
    // that neither the keyboard nor assistive technology reaches it).
    virtual void SetSurfaceVisible(bool /*visible*/) {}
    // The keyboard focus mark moved to the control with that key (empty: to none).
    virtual void ControlFocused(std::string_view /*key*/) {}
    // The surface takes the keyboard focus of its window (at once when the window is
    // active, else when it next is), keeping the skin's focus mark where it is.
    virtual void TakeKeyboardFocus() {}

    // The 100 ms hover timer: while running, call TSkin::HoverTimerTick on every tick.
    virtual void StartHoverTimer(int intervalMs) = 0;
    virtual void StopHoverTimer() = 0;
};

}  // namespace quelvard
