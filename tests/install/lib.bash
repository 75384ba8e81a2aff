# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the installed-layout tests: checks that count, a sandbox that stands in for a
# user's home, and the application's first start from an installed tree.
# shellcheck shell=bash

failures=0
passes=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { passes=$((passes + 1)); }
# check DESCRIPTION COMMAND...: runs the command, counts it, names it when it fails.
check() {
  local what=$1
  shift
  if "$@"; then pass; else fail "$what"; fi
}
# The closing line, and the exit code that goes with it.
finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}

# Every file, link and folder under $1 with its size and modification time, one per line,
# so that two listings differ when anything under it was added, removed or written.
listing() {
  (cd "$1" && find . -printf '%y %s %T@ %p\n' | LC_ALL=C sort)
}

# A fresh sandbox in $1 for one start: home/ (HOME, empty), cwd/ (the working folder),
# run/ (XDG_RUNTIME_DIR, for the single-instance lock and socket), cache/
# (XDG_CACHE_HOME, for the font caches of the toolkit) and logs/ (the tests' own). Exports
# the environment of a user's session without a desktop: the offscreen platform and the
# virtual receiver.
new_sandbox() {
  local box=$1
  rm -rf "$box"
  mkdir -p "$box/home" "$box/cwd" "$box/run" "$box/cache" "$box/logs"
  chmod 700 "$box/run"
  export HOME="$box/home" XDG_RUNTIME_DIR="$box/run" XDG_CACHE_HOME="$box/cache"
  export QT_QPA_PLATFORM=offscreen QUELVARD_DEVICE=virtual GSETTINGS_BACKEND=memory
  unset XDG_CONFIG_HOME QUELVARD_VIRTUAL DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
}

# The sandbox's files that are the user's: everything but the runtime, cache and log folders.
user_files() {
  (cd "$1" && find . \( -path ./run -o -path ./cache -o -path ./logs \) -prune -o -type f -printf '%p\n' | LC_ALL=C sort)
}

# wait_for SECONDS COMMAND...: polls the command every 0.1 s; false when time runs out.
wait_for() {
  local tenths=$(($1 * 10))
  shift
  while ! "$@"; do
    tenths=$((tenths - 1))
    [ "$tenths" -gt 0 ] || return 1
    sleep 0.1
  done
}

# start_app BIN_DIR LOG ARGS...: starts the tray application in the background (app_pid)
# and waits until it listens for later starts (its socket in the runtime folder) and has
# written its profile files, or has ended.
app_pid=""
start_app() {
  local bin=$1 log=$2
  shift 2
  "$bin/quelvard-mouse" "$@" >"$log" 2>&1 &
  app_pid=$!
  started() { [ -S "$XDG_RUNTIME_DIR/quelvard-mouse.socket" ] || ! kill -0 "$app_pid" 2>/dev/null; }
  wait_for 30 started
}
# stop_app BIN_DIR: ends it as a later start's exit request does ("quelvard-mouse Destroy");
# sets request_code and app_code, the exit codes of that start and of the application.
stop_app() {
  local bin=$1
  request_code=0
  app_code=0
  "$bin/quelvard-mouse" Destroy || request_code=$?
  ended() { ! kill -0 "$app_pid" 2>/dev/null; }
  if ! wait_for 30 ended; then kill -KILL "$app_pid" 2>/dev/null || true; fi
  wait "$app_pid" || app_code=$?
  app_pid=""
}
# end_failed_start: ends the application whose start failed and whose error box waits for
# the user, as the session's end does (SIGTERM closes the box); sets app_code, its exit code.
end_failed_start() {
  app_code=0
  kill -TERM "$app_pid" 2>/dev/null || true
  ended() { ! kill -0 "$app_pid" 2>/dev/null; }
  if ! wait_for 30 ended; then kill -KILL "$app_pid" 2>/dev/null || true; fi
  wait "$app_pid" || app_code=$?
  app_pid=""
}
kill_app() {
  if [ -n "$app_pid" ]; then
    kill -KILL "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
  fi
}

# The writable files of a first start, relative to the sandbox, for XDG_CONFIG_HOME $1
# (relative to the sandbox too).
first_start_files() {
  local dir="./$1/quelvard-mouse"
  printf '%s\n' "$dir/config.ini" "$dir/currentDpi.ini" \
    "$dir/config/Default1.pro" "$dir/config/Default2.pro" "$dir/config/Default3.pro" \
    "$dir/config/Default4.pro" "$dir/config/Default5.pro" | LC_ALL=C sort
}

# check_first_start BIN_DIR DATA_DIR TREE SANDBOX: the application and quelvardctl of an
# installed tree, started by a user whose $XDG_CONFIG_HOME ("home/config home") does not
# exist yet: the application makes it and writes its files there, from the distributor's
# template, and nowhere else (TREE, the installed files, and the rest of the home stay as
# they were); quelvardctl reports the installed layout with both folders.
check_first_start() {
  local bin=$1 data=$2 tree=$3 box=$4
  new_sandbox "$box"
  export XDG_CONFIG_HOME="$box/home/config home"
  local config="$XDG_CONFIG_HOME/quelvard-mouse"
  local tree_before
  tree_before=$(listing "$tree")
  cd "$box/cwd"

  check "the application starts from $bin" start_app "$bin" "$box/logs/app.log" Hide
  check "the application runs after its start" kill -0 "$app_pid"
  stop_app "$bin"
  check "\"quelvard-mouse Destroy\" exits 0 (got $request_code)" [ "$request_code" = 0 ]
  check "the application ends with 0 on the exit request (got $app_code)" [ "$app_code" = 0 ]
  check "the application wrote no error: $(cat "$box/logs/app.log")" \
    bash -c "! grep -q 'quelvard-mouse:' \"\$1\"" _ "$box/logs/app.log"
  check "the first start writes exactly its files, in \$XDG_CONFIG_HOME/quelvard-mouse:
$(user_files "$box")" \
    [ "$(user_files "$box")" = "$(first_start_files "home/config home")" ]
  check "config.ini is made from $data/config-set.ini" \
    [ "$(head -n1 "$config/config.ini")" = "$(head -n1 "$data/config-set.ini")" ]
  check "the installed files are unchanged" [ "$(listing "$tree")" = "$tree_before" ]

  local shown
  shown=$("$bin/quelvardctl" config show) || fail "quelvardctl config show exits non-zero"
  check "quelvardctl reports the installed layout: $shown" grep -qx "layout: installed" <<<"$shown"
  check "quelvardctl reports the writable folder" grep -qxF "writable folder: $config" <<<"$shown"
  check "quelvardctl reports the data folder" grep -qxF "data folder: $data" <<<"$shown"
  check "quelvardctl reads the application's config.ini" grep -qx "VID=1209" <<<"$shown"
  check "quelvardctl profile show reads the application's profiles" \
    bash -c '"$1/quelvardctl" profile show 3 --json | grep -q "\"Name\": \"Default3\""' _ "$bin"
  check "quelvardctl wrote nothing new" [ "$(user_files "$box")" = "$(first_start_files "home/config home")" ]
  cd - >/dev/null
}
