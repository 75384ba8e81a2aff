# SPDX-License-Identifier: GPL-3.0-or-later
# A desktop test whose tools are not installed. Run by hand (ctest), it is skipped: exit 77,
# which ctest reports as skipped. Where QUELVARD_REQUIRE_DESKTOP_TOOLS=1 (scripts/test, after
# scripts/bootstrap has installed them), a missing tool is a failure: exit 1.
# shellcheck shell=bash

# missing_tools TEST TOOL...: names the missing tools and exits.
missing_tools() {
  local test=$1
  shift
  local list
  list=$(printf '%s, ' "$@")
  list=${list%, }
  if [ "${QUELVARD_REQUIRE_DESKTOP_TOOLS:-}" = 1 ]; then
    echo "$test: not installed: $list; with QUELVARD_REQUIRE_DESKTOP_TOOLS=1 that is a failure (scripts/bootstrap installs them)" >&2
    exit 1
  fi
  echo "$test: not installed: $list (scripts/bootstrap installs them): skipped" >&2
  exit 77
}
