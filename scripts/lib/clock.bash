# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts that wait for something with a time limit and report how long it took.
#
#   now_ms                prints the time in milliseconds since the epoch
# shellcheck shell=bash

now_ms() { echo $(($(date +%s%N) / 1000000)); }
