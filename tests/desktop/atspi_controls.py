#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists the controls of the tray application's main window over AT-SPI (pyatspi).

   atspi_controls.py APP_NAME

Prints one line per accessible object below the application ("role<TAB>name<TAB>states"),
then the time the whole walk took. Exits 1 when the application is not found on the bus
within 20 s."""
import sys
import time

import pyatspi


def find_application(name, limit):
    while time.monotonic() < limit:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(node, out):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        states = child.getState()
        flags = [n for s, n in ((pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_SELECTED, "selected"),
                                (pyatspi.STATE_SHOWING, "showing"), (pyatspi.STATE_ENABLED, "enabled"))
                 if states.contains(s)]
        out.append((child.getRoleName(), child.name, ",".join(flags)))
        walk(child, out)


def main():
    app = find_application(sys.argv[1], time.monotonic() + 20)
    if app is None:
        print("atspi_controls: the application is not on the accessibility bus", file=sys.stderr)
        return 1
    # Until the window is there with its controls (the first walk may come before it shows).
    limit = time.monotonic() + 20
    while True:
        start = time.monotonic()
        found = []
        walk(app, found)
        took = time.monotonic() - start
        if sum(1 for r in found if r[0] != "filler" and r[1]) > 20 or time.monotonic() > limit:
            break
        time.sleep(0.3)
    for role, name, states in found:
        print(f"{role}\t{name}\t{states}")
    print(f"walked {len(found)} objects in {took * 1000:.0f} ms", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
