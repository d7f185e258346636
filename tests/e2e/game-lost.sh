#!/usr/bin/env bash
# A game played without input is lost: from the tenth second the robots walk the paths they were given to
# the pizza pile, the play ends when one of them is within reach of it, and the end screen shows the lost
# image until Escape is held; the run exits 0.
#   game-lost.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/whole-game.sh"

# The robots walk one unit a second from the tenth second of the frame clock; the nearer one starts
# 22.4 units from the pile, whose reach is 3: no loss before 29.4 seconds, less the one step to the next
# node of the grid (1.5 at most) that a frame which began before the tenth second can take.
EARLIEST_LOSS=27

start_pinned_game
require_window_keeping_view
watch_frame_clock_start || fail "the robots were not placed"
expect_line "the first robot's path" "Path found with 18 steps." "$GAME_LOG"
expect_line "the second robot's path" "Path found with 21 steps." "$GAME_LOG"
start_play || fail "Enter did not start the play"
capture_window "$XDG_RUNTIME_DIR/play.xwd" && keep_picture play.xwd "$XDG_RUNTIME_DIR/play.xwd"

# The robots walk for about twenty seconds after the tenth; a frame slower than the physics' cap of
# steps (half a second) makes that longer.
if wait_for_picture "$LOST_IMAGE" $((3 * GAME_REACTION_LIMIT)); then
  seconds=$(seconds_since "$FRAME_CLOCK_AFTER")
  echo "the lost image showed at most ${seconds}s after the frame clock started"
  [ "$seconds" -ge "$EARLIEST_LOSS" ] ||
    fail "the game was lost ${seconds}s after the frame clock started, before a robot could reach the pile"
  keep_picture lost.xwd "$XDG_RUNTIME_DIR/display.xwd"
  game_keeps_running 1 || fail "the end screen ended before Escape was held"
else
  fail "the end screen does not show the lost image"
fi
press_until_exit Escape
expect_equal "exit status" 0 "$GAME_STATUS"
finish
