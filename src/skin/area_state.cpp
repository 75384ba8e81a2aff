// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/area_state.h"

namespace quelvard {

bool StepAreaState(THitArea& a, bool inside, bool buttonDown, bool foreground) {
    bool changed = false;
    if (inside) {
        if (!a.Over) {
            a.Over = true;
            changed = true;
        }
        // A release inside makes a click only when Pressed is also set, so Down without Pressed (a
        // checked toggle) never clicks.
        if (a.Down) {
            if (!buttonDown && a.Pressed) {
                a.Pressed = false;
                a.Down = false;
                a.Clicked = true;
                changed = true;
            }
        } else if (buttonDown) {
            a.Down = true;
            a.Pressed = true;
            changed = true;
        }
    } else {
        if (a.Down || a.Over) {
            a.Down = false;
            a.Over = false;
            changed = true;
        }
        // Outside, the press survives only while the window is in the foreground and the button
        // stays down, so re-entering can still click.
        if (a.Pressed && (!foreground || !buttonDown)) a.Pressed = false;
    }
    return changed;
}

}  // namespace quelvard
