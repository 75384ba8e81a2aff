// SPDX-License-Identifier: GPL-3.0-or-later
// The active window's application, told to the QUELVARD mouse configurator over D-Bus
// (KWin: Plasma 5.27 and 6, on Wayland and on X11).
//
// No client may ask KWin which window is active, so KWin tells it: this script, loaded by
// the configurator (or quelvardctl app watch) through org.kde.KWin /Scripting, calls back
// the connection that loaded it at each activation and once for the window active at its
// start. callDBus is asynchronous in KWin, so a busy configurator never stalls KWin. What
// is told: the window's resource class and name (X11's WM_CLASS, or the Wayland app id),
// its .desktop file name and its process id, all as text; empty texts when no window is
// active. Never its caption.
//
// This file is a template: the configurator writes a copy for each run into its private
// runtime folder with its own unique bus name in place of the marker below (a name such
// as ":1.42", checked before it is filled in), so that two watchers never call each other.

var service = "@QUELVARD_BUS_NAME@";

function text(value) {
    return value === undefined || value === null ? "" : String(value);
}

function tell(window) {
    if (!window) {
        callDBus(service, "/example/quelvard/mouse/FocusWatch", "example.quelvard.mouse.FocusWatch", "Focus",
                 "", "", "", "");
        return;
    }
    callDBus(service, "/example/quelvard/mouse/FocusWatch", "example.quelvard.mouse.FocusWatch", "Focus",
             text(window.resourceClass), text(window.resourceName), text(window.desktopFileName),
             window.pid > 0 ? String(window.pid) : "");
}

// Plasma 6 names windows "window", Plasma 5 "client".
if (workspace.windowActivated !== undefined) {
    workspace.windowActivated.connect(tell);
    tell(workspace.activeWindow);
} else {
    workspace.clientActivated.connect(tell);
    tell(workspace.activeClient);
}
