#!/usr/bin/env bash
# L pressed during play keeps the lost game from ending the play: the robots reach the pile and the street
# stays on the display long after the time the loss ends a game without L (game-lost.sh); once Escape
# ends the play, the end screen shows the lost image, and Escape held ends the run (exit 0).
#   game-end-key.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/whole-game.sh"

# Played without input, this scenery is lost about 31 seconds into the frame clock: the robots walk from
# the tenth second, one unit a second and at most one node of their paths (18 and 21 nodes) a frame.
# The loss has come by twice those seconds and 60 polls (one a frame) after the tenth second.
LOST_BY_SECONDS=62
LOST_BY_POLLS=60

still_playing() {
  game_ended && { fail "the run ended by itself"; return 1; }
  display_differs_from "$LOST_IMAGE" || { fail "the loss ended the play though L was pressed"; return 1; }
}

start_pinned_game
require_window_keeping_view
wait_for_start_screen || fail "no press-Enter image"
# Shown after the frame clock started.
clock_started_before=$(now_in_microseconds)
start_play || fail "Enter did not start the play"
# Held over two polls: the frame after the first one starts with L down.
hold_key_until l "$GAME_REACTION_LIMIT" "two polls of the play with L down" wait_for_polls 1 ||
  fail "no two polls of the play with L held"

polls_after_tenth_second=0
while still_playing &&
      { [ "$(seconds_since "$clock_started_before")" -lt "$LOST_BY_SECONDS" ] ||
        [ "$polls_after_tenth_second" -lt "$LOST_BY_POLLS" ]; }; do
  wait_for_polls 5 || break
  [ "$(seconds_since "$clock_started_before")" -lt 10 ] || polls_after_tenth_second=$((polls_after_tenth_second + 10))
done
keep_picture still-playing.xwd "$XDG_RUNTIME_DIR/display.xwd"

tap_key Escape # its release ends the play
wait_for_picture "$LOST_IMAGE" "$GAME_REACTION_LIMIT" || fail "the end screen does not show the lost image"
press_until_exit Escape
expect_equal "exit status" 0 "$GAME_STATUS"
finish
