# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts that drive the application's windows on an X server of their own,
# beside scripts/lib/xvfb.bash (whose framebuffer, xvfb_screen, screen_is_drawn reads). The
# application's windows are found by their class, not their title: a message box's WM_NAME
# may be empty, its title being only in _NET_WM_NAME.
#
#   window_box WINDOW     prints "X Y W H" of the window on the screen (its client area)
#   other_window MAIN     prints a visible window of the application other than MAIN, or
#                         nothing
#   is_shown WINDOW       whether the application's window WINDOW is shown
#   wait_other_window MAIN
#                         waits up to 10 s for a visible window of the application other
#                         than MAIN; prints it, or nothing
#   wait_gone WINDOW      waits up to 10 s until WINDOW is no longer shown; status 1 if it
#                         still is
#   screen_is_drawn "X Y W H" BEFORE.xwd
#                         whether the screen in that box is drawn: it holds at least 12
#                         colours and at least a quarter of its pixels differ (3% fuzz) from
#                         BEFORE.xwd, a copy of the framebuffer made before the window was
#                         asked for. Sets seen_at to the time (now_ms) the screen was read.
#
# now_ms comes from scripts/lib/clock.bash, sourced here.
# shellcheck shell=bash

# shellcheck source=scripts/lib/clock.bash
source "$(dirname "${BASH_SOURCE[0]}")/clock.bash"

window_box() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=-?[0-9]+$')"
  echo "$X $Y $WIDTH $HEIGHT"
}

other_window() {
  xdotool search --onlyvisible --classname '^quelvard-mouse$' 2>/dev/null | grep -vx "$1" | head -n1 || true
}

is_shown() {
  xdotool search --onlyvisible --classname '^quelvard-mouse$' 2>/dev/null | grep -qx "$1"
}

wait_other_window() {
  local limit window=""
  limit=$(($(now_ms) + 10000))
  while [ -z "$window" ] && [ "$(now_ms)" -lt "$limit" ]; do
    window=$(other_window "$1")
    [ -n "$window" ] || sleep 0.05
  done
  echo "$window"
}

wait_gone() {
  local limit
  limit=$(($(now_ms) + 10000))
  while [ "$(now_ms)" -lt "$limit" ]; do
    is_shown "$1" || return 0
    sleep 0.05
  done
  ! is_shown "$1"
}

screen_is_drawn() {
  local x y w h colours changed now
  # shellcheck disable=SC2154  # xvfb_screen is set by start_xvfb (scripts/lib/xvfb.bash)
  now="$(dirname "$xvfb_screen")/drawn-now.miff"
  read -r x y w h <<<"$1"
  # shellcheck disable=SC2034  # seen_at is read by the caller
  seen_at=$(now_ms)
  convert "xwd:${xvfb_screen}[${w}x${h}+${x}+${y}]" +repage "$now"
  colours=$(convert "$now" -format '%k' info:)
  [ "$colours" -ge 12 ] || return 1
  changed=$(compare -metric AE -fuzz 3% "xwd:$2[${w}x${h}+${x}+${y}]" "$now" null: 2>&1 || true)
  changed=${changed%% *}
  [ "$(awk -v c="$changed" -v a="$((w * h))" 'BEGIN { print (c >= a / 4) }')" = 1 ]
}
