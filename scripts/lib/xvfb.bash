# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts that drive the application under an X server of their own.
#
#   start_xvfb WORK_DIR   starts Xvfb (1280x800, 24 bits, or the size XVFB_SCREEN names as
#                         WxHxD) on a free display number, waits
#                         until it answers, exports DISPLAY and sets xvfb_pid and
#                         xvfb_screen (the server's framebuffer as an XWD file, which
#                         screen_crop reads)
#   start_window_manager  starts openbox on that display and waits until it manages it
#   screen_crop X Y W H OUT.png
#                         writes what the screen shows in that rectangle
#   stop_xvfb             ends the window manager and the server
#
# The number is picked at random from 100..899 and checked against the lock files, so that
# runs beside other servers of the machine (a desktop on :0, GUI tests on :99) do not meet.
# -noreset: the server would otherwise reset when its last client leaves, and refuse the
# connections of a program started in that moment.
#
# The screen is read from the framebuffer itself (-fbdir), not with `xwd -root`: xwd builds
# a root picture from one read per window when the screen has more than one visual (Xvfb
# offers a 32-bit one), and leaves a top-level window that lies wholly inside another one
# black although the screen shows it drawn.

xvfb_pid=""
xvfb_screen=""
wm_pid=""

start_xvfb() {
  local work=$1 n
  for _ in $(seq 20); do
    n=$((100 + RANDOM % 800))
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${XVFB_SCREEN:-1280x800x24}" -nolisten tcp -noreset -fbdir "$work" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=":$n"
        xvfb_screen="$work/Xvfb_screen0"
        return 0
      fi
      sleep 0.1
    done
    stop_xvfb
  done
  cat "$work/xvfb.log" >&2
  echo "$(basename "$0"): Xvfb did not start" >&2
  return 1
}

start_window_manager() {
  openbox --sm-disable >"$(dirname "$xvfb_screen")/openbox.log" 2>&1 &
  wm_pid=$!
  # openbox has taken the screen once it names itself on the root window.
  for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "$(basename "$0"): the window manager did not start" >&2
  return 1
}

screen_crop() {
  convert "xwd:$xvfb_screen" -crop "$3x$4+$1+$2" +repage -strip "png:$5"
}

stop_xvfb() {
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
