# SPDX-License-Identifier: GPL-3.0-or-later
# A D-Bus session bus of a test's own, and a fake StatusNotifierWatcher on it (the tray
# host of KDE and of GNOME's AppIndicator extension), for scripts that source this file.
#
#   start_session_bus WORK           a bus at WORK/bus; exports DBUS_SESSION_BUS_ADDRESS
#   start_watcher_of PROGRAM WORK    the watcher; each item that registers is appended to
#                                    WORK/items ("NAME<TAB>SENDER")
#   stop_watcher, stop_session_bus

bus_pid=""
watcher_pid=""

# A session bus that reads only its own configuration (no service starts on demand).
start_session_bus() {
  local work=$1
  cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  : >"$work/bus.address"
  dbus-daemon --config-file="$work/bus.conf" --nofork --print-address >"$work/bus.address" &
  bus_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/bus.address" ] && break
    sleep 0.05
  done
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
}

start_watcher_of() {
  local program=$1 work=$2
  : >>"$work/items"
  "$program" --record "$work/items" >"$work/watcher.out" 2>&1 &
  watcher_pid=$!
  for _ in $(seq 100); do
    grep -qx ready "$work/watcher.out" 2>/dev/null && return 0
    sleep 0.05
  done
  cat "$work/watcher.out" >&2
  echo "$(basename "$0"): the fake watcher did not start" >&2
  exit 1
}

stop_watcher() {
  [ -n "$watcher_pid" ] || return 0
  kill "$watcher_pid" 2>/dev/null || true
  wait "$watcher_pid" 2>/dev/null || true
  watcher_pid=""
}

stop_session_bus() {
  stop_watcher
  [ -n "$bus_pid" ] || return 0
  kill "$bus_pid" 2>/dev/null || true
  wait "$bus_pid" 2>/dev/null || true
  bus_pid=""
}
