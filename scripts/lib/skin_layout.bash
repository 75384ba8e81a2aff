# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts that click the default skin set's controls: where a control lies,
# from the layout sources (skins/layout/*.layout, lines "control KIND X Y W H ... "NAME"").
#
#   control_box FILE NAME              prints "X Y W H"
#   control_centre FILE NAME [DX DY]   prints the centre "X Y", moved by DX DY

control_box() {
  awk -v name="$2" '$1 == "control" && match($0, /"[^"]*"$/) &&
      substr($0, RSTART + 1, RLENGTH - 2) == name { print $3, $4, $5, $6; found = 1; exit }
    END { exit !found }' "$1" || { echo "$(basename "$0"): no control \"$2\" in $1" >&2; return 1; }
}

control_centre() {
  local box x y w h
  box=$(control_box "$1" "$2")
  read -r x y w h <<<"$box"
  echo "$((x + w / 2 + ${3:-0})) $((y + h / 2 + ${4:-0}))"
}
