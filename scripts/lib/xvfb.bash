# Sourced by scripts that drive the application under an X server of their own.
#
#   start_xvfb WORK_DIR   starts Xvfb (1280x800, 24 bits) on a free display number, waits
#                         until it answers, exports DISPLAY and sets xvfb_pid
#   stop_xvfb             ends that server
#
# The number is picked at random from 100..899 and checked against the lock files, so that
# runs beside other servers of the machine (a desktop on :0, GUI tests on :99) do not meet.
# -noreset: the server would otherwise reset when its last client leaves, and refuse the
# connections of a program started in that moment.

xvfb_pid=""

start_xvfb() {
  local work=$1 n
  for _ in $(seq 20); do
    n=$((100 + RANDOM % 800))
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=":$n"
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

stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
