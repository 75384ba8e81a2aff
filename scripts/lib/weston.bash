# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts that run the application under a Wayland compositor of their own
# (weston), beside scripts/lib/xvfb.bash for X11.
#
#   start_weston WORK_DIR [BACKEND_OPTIONS...]
#                         starts weston with its own runtime folder (WORK_DIR/runtime), a
#                         plain background (weston_background, no panel, no clock) and the
#                         screenshooter allowed (--debug); by default on the headless backend
#                         with the pixman renderer at 1280x800. Waits until clients can
#                         connect, exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR, sets
#                         weston_pid
#   weston_screenshot OUT.png
#                         writes what the compositor's screen shows (weston-screenshooter)
#   weston_window_box PNG  prints "X Y W H" of what differs from the plain background, or
#                         nothing when the screen shows only the background; the 32x32
#                         pixels at the screen's bottom-right corner, where scripts park the
#                         pointer (weston draws it into the picture), count as background
#   stop_weston           ends the compositor
#
# The headless backend has no seat: clients get no pointer and no keyboard, so nothing can
# be clicked there. Nested in an X server (x11-backend.so) weston takes its input from the
# X server, where xdotool can give it.

weston_pid=""
weston_background="#203040"
weston_work=""

start_weston() {
  local work=$1
  shift
  weston_work=$work
  mkdir -p -m 700 "$work/runtime"
  cat >"$work/weston.ini" <<INI
[core]
idle-time=0

[shell]
panel-position=none
background-color=0xff${weston_background#\#}
locking=false
animation=none
startup-animation=none
INI
  local backend=(--backend=headless-backend.so --use-pixman --width=1280 --height=800)
  [ $# -eq 0 ] || backend=("$@")
  XDG_RUNTIME_DIR="$work/runtime" weston "${backend[@]}" --socket=wayland-test --debug \
    --config="$work/weston.ini" --log="$work/weston.log" >/dev/null 2>&1 &
  weston_pid=$!
  export XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-test
  # Ready once a client can take a picture of the screen.
  for _ in $(seq 100); do
    kill -0 "$weston_pid" 2>/dev/null || break
    if [ -S "$work/runtime/wayland-test" ] && weston_screenshot "$work/weston-ready.png" 2>/dev/null; then
      return 0
    fi
    sleep 0.1
  done
  cat "$work/weston.log" >&2 || true
  echo "$(basename "$0"): weston did not start" >&2
  return 1
}

weston_screenshot() {
  local dir
  dir=$(mktemp -d "$weston_work/shot.XXXXXX")
  # The client writes wayland-screenshot-<time>.png into its working folder.
  (cd "$dir" && timeout 10 weston-screenshooter >/dev/null 2>&1) || { rm -rf "$dir"; return 1; }
  local shot
  shot=$(find "$dir" -name 'wayland-screenshot-*.png' | head -n1)
  [ -n "$shot" ] || { rm -rf "$dir"; return 1; }
  mv "$shot" "$1"
  rm -rf "$dir"
}

weston_window_box() {
  local box
  # Trimmed of the background colour, with a border of it so that a screen without a
  # window trims to nothing.
  local w h x y
  read -r w h <<<"$(identify -format '%w %h' "$1")"
  box=$(convert "$1" -fill "$weston_background" -draw "rectangle $((w - 32)),$((h - 32)) $w,$h" \
    -bordercolor "$weston_background" -border 1 -fuzz 1% -trim -format '%w %h %X %Y' info: 2>/dev/null)
  read -r w h x y <<<"$box"
  x=${x#+}
  y=${y#+}
  # A screen of background only trims to a single pixel.
  [ "$w" -gt 1 ] && [ "$h" -gt 1 ] || return 0
  echo "$((x - 1)) $((y - 1)) $w $h"
}

stop_weston() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    weston_pid=""
  fi
}
