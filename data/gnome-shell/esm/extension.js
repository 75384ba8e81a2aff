// SPDX-License-Identifier: GPL-3.0-or-later
// The focused window's application, told to the QUELVARD mouse configurator over D-Bus (GNOME
// Shell 45 and later, ES modules; legacy/extension.js is the same for GNOME 42 to 44: keep
// the two in step).
//
// On GNOME Wayland no client may ask the shell which window has the focus, so the shell tells
// it: the object /example/quelvard/mouse/FocusWatch, exported on the shell's own session-bus
// connection (whose unique name owns org.gnome.Shell, so a client can check who sent a
// signal), emits FocusChanged at each change of global.display's focus-window (and when the
// focused window names itself anew), and GetFocus answers the same for a client's start.
// What is told: the window's WM class and its instance, its sandbox's (Flatpak) application
// id, the .desktop file id of the application the shell tracks it as, and its process id;
// empty strings and 0 when nothing is focused or the window does not say. Never its title.

import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Shell from 'gi://Shell';

import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

const kObjectPath = '/example/quelvard/mouse/FocusWatch';
const kInterface = `<node>
  <interface name="example.quelvard.mouse.FocusWatch">
    <method name="GetFocus">
      <arg name="wm_class" type="s" direction="out"/>
      <arg name="wm_class_instance" type="s" direction="out"/>
      <arg name="sandboxed_app_id" type="s" direction="out"/>
      <arg name="desktop_id" type="s" direction="out"/>
      <arg name="pid" type="u" direction="out"/>
    </method>
    <signal name="FocusChanged">
      <arg name="wm_class" type="s"/>
      <arg name="wm_class_instance" type="s"/>
      <arg name="sandboxed_app_id" type="s"/>
      <arg name="desktop_id" type="s"/>
      <arg name="pid" type="u"/>
    </signal>
  </interface>
</node>`;

// The focused window as the D-Bus arguments ((ssssu)).
function describe(window) {
    if (!window)
        return ['', '', '', '', 0];
    const text = value => (typeof value === 'string' ? value : '');
    // A window that no .desktop file describes gets an application of the shell's own
    // making ("window:N"), which has no app info: no id then.
    const app = Shell.WindowTracker.get_default().get_window_app(window);
    const desktopId = app && app.get_app_info() ? text(app.get_id()) : '';
    const pid = window.get_pid();
    return [text(window.get_wm_class()), text(window.get_wm_class_instance()),
        text(window.get_sandboxed_app_id()), desktopId, pid > 0 ? pid : 0];
}

export default class FocusWatch extends Extension {
    enable() {
        this._window = null;
        this._windowSignals = [];
        this._dbus = Gio.DBusExportedObject.wrapJSObject(kInterface, this);
        this._dbus.export(Gio.DBus.session, kObjectPath);
        this._focusSignal = global.display.connect('notify::focus-window', () => this._focusChanged());
        // A client that listens already learns the focus now, not at the next change.
        this._focusChanged();
    }

    disable() {
        global.display.disconnect(this._focusSignal);
        this._watchWindow(null);
        this._dbus.unexport();
        this._dbus = null;
    }

    GetFocus() {
        return describe(global.display.focus_window);
    }

    _focusChanged() {
        this._watchWindow(global.display.focus_window);
        this._emit();
    }

    // A window may set its class or application id after it took the focus.
    _watchWindow(window) {
        for (const id of this._windowSignals)
            this._window.disconnect(id);
        this._windowSignals = [];
        this._window = window;
        if (window) {
            for (const property of ['wm-class', 'gtk-application-id'])
                this._windowSignals.push(window.connect(`notify::${property}`, () => this._emit()));
        }
    }

    _emit() {
        this._dbus.emit_signal('FocusChanged', new GLib.Variant('(ssssu)', describe(this._window)));
    }
}
