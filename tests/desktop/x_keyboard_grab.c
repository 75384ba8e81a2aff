// SPDX-License-Identifier: GPL-3.0-or-later
/* Tries to grab the keyboard as another X client would (a desktop's shortcut handler):
   prints "free" when that succeeds (the grab is given back at once) and "taken" when
   another client holds the keyboard. */
#include <X11/Xlib.h>
#include <stdio.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "x_keyboard_grab: no display\n");
        return 2;
    }
    int result = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    puts(result == GrabSuccess ? "free" : result == AlreadyGrabbed ? "taken" : "other");
    XUngrabKeyboard(display, CurrentTime);
    XCloseDisplay(display);
    return 0;
}
