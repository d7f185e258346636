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

# Escape's release asks for the window to close, but only Enter leaves the start screen. Were the close
# request to end the start screen, the end screen that follows would end on the Escape then held.
wait_for_start_screen || fail "no start screen"
tap_key Escape
xdotool keydown Escape
game_keeps_running 2 || fail "Escape on the start screen ended the run"
display_shows "$START_IMAGE" || fail "the start screen went away"
# The window is closing: the play runs no frame and the end screen ends on the held Escape.
press_until_exit Return
xdotool keyup Escape
expect_equal "exit status" 0 "$GAME_STATUS"
expect_no_line "settings error" "Failed to load" "$GAME_LOG"
finish
