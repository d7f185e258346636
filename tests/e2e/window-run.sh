#!/usr/bin/env bash
# The game opens its window from the settings, waits for Enter, plays until Escape is released, leaves the
# end screen on the next Escape and exits 0.
#   window-run.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"

start_game --no-such-option --init_renderer
require_window
expect_equal "window title" "Brindlewick" "$(xdotool getwindowname "$GAME_WINDOW")"
expect_equal "window size" "800x800" "$(window_size)"

press_key Escape          # closing is asked for, but only Enter leaves the start screen
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "Escape on the start screen ended the run"
press_key Return
quit_from_play 20
expect_equal "exit status" 0 "$GAME_STATUS"
expect_no_line "settings error" "Failed to load" "$GAME_LOG"
finish
