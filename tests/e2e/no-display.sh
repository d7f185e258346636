#!/usr/bin/env bash
# Without a display GLFW cannot start: its error line, the fatal line, exit status 1.
#   no-display.sh <brindlewick binary> <repository root>
set -u
source "$(dirname "$0")/expect.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
(cd "$2" && env -u DISPLAY -u WAYLAND_DISPLAY "$1") >"$log" 2>&1
status=$?
expect_equal "exit status" 1 "$status"
grep -q '^GLFW error [0-9]*: ' "$log" || fail "no GLFW error line"
expect_line "fatal line" "ERROR:   Failed to init GLFW (in GameLogic/Run/StartUp.cpp at line #" "$log"
finish
