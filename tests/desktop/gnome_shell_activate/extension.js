// SPDX-License-Identifier: GPL-3.0-or-later
// A test-only GNOME Shell extension (legacy imports, GNOME 43): the focus route's desktop test
// activates windows through it, since a headless shell gives no window the focus by itself and
// refuses Eval. ActivatePid(pid) activates the first window of that process and answers
// whether there was one; Windows() lists each window's pid and WM class, so that the test
// waits for a client's window to be there; HideOverview() leaves the overview the shell
// starts in (which, as it hides, would hand the focus to a window of its own choice).

const {Gio} = imports.gi;
const Main = imports.ui.main;

const kInterface = `<node>
  <interface name="example.quelvard.mouse.TestActivate">
    <method name="ActivatePid">
      <arg name="pid" type="u" direction="in"/>
      <arg name="found" type="b" direction="out"/>
    </method>
    <method name="Windows">
      <arg name="windows" type="a(us)" direction="out"/>
    </method>
    <method name="HideOverview"/>
  </interface>
</node>`;

function windows() {
    return global.get_window_actors().map(actor => actor.get_meta_window());
}

class TestActivate {
    enable() {
        this._dbus = Gio.DBusExportedObject.wrapJSObject(kInterface, this);
        this._dbus.export(Gio.DBus.session, '/example/quelvard/mouse/TestActivate');
    }

    disable() {
        this._dbus.unexport();
        this._dbus = null;
    }

    ActivatePid(pid) {
        const window = windows().find(w => w.get_pid() === pid);
        if (!window)
            return false;
        Main.activateWindow(window);
        return true;
    }

    HideOverview() {
        Main.overview.hide();
    }

    Windows() {
        return windows().map(w => [Math.max(w.get_pid(), 0), w.get_wm_class() || '']);
    }
}

function init() {
    return new TestActivate();
}
