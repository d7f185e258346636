#!/usr/bin/env bash
# Play as a player meets it, on the display: W held walks the view forward; Space lifts the view, which
# comes back to where it was when the player lands; the mouse turns the view, and turned back it shows
# the same picture again; F5 rebuilds the four pipelines from their files and the play goes on; Escape
# ends the play and, held, the run (exit 0). L is pressed first, so that the robots cannot end the play,
# and the player walks away from their way.
#   game-play.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/whole-game.sh"

reloadLine="About to hot-reload 4 known graphics pipelines..."
# A jump lasts about 1.2 s, 70 physics steps however many frames they take (the body is pushed up to 5 units
# per second, then rises and falls back under a gravity of 10).
JUMP_POLLS=600

# The mouse moved by DX pixels turns the view away from the picture at rest, and back by -DX it shows
# that picture again. The picture at rest is taken just before the turn, so that the play going on in the
# street (the robots walking, bodies settling) has only the turn's time to change it.
turn_and_back() {
  wait_for_view_at_rest "before-$2" || { fail "no view at rest before the turn ($2)"; return; }
  # Each move is taken in by a poll before the next: a move back onto the window's middle before the game
  # has put the pointer there itself would pass for the game's own warp and be lost.
  nudge_pointer "$1" || { fail "the game did not take in the turn ($2)"; return; }
  wait_until "$GAME_REACTION_LIMIT" "the view turning ($2)" display_differs_from "$VIEW_AT_REST" ||
    { fail "the mouse does not turn the view ($2)"; return; }
  capture_window "$XDG_RUNTIME_DIR/turned.xwd" && keep_picture "turned-$2.xwd" "$XDG_RUNTIME_DIR/turned.xwd"
  nudge_pointer $((-$1)) || { fail "the game did not take in the turn back ($2)"; return; }
  wait_until "$GAME_REACTION_LIMIT" "the view turned back ($2)" display_shows "$VIEW_AT_REST" && return
  fail "the view turned back does not show the picture before the turn ($2): $(cat "$DISPLAY_REPORT")"
  keep_picture "turned-back-$2.xwd" "$XDG_RUNTIME_DIR/display.xwd"
}

start_pinned_game
require_window_keeping_view
start_play || fail "Enter did not start the play"
# The robots reach the pile about half a minute into the play, which would end it on a slow machine.
hold_key_until l "$GAME_REACTION_LIMIT" "two polls of the play with L down" wait_for_polls 1 ||
  fail "no two polls of the play with L held"
# The robots walk from the street's far end behind the player towards the pile beside the start, one of
# them through the start itself, some 25 s into the frame clock, which runs from before the start screen: a
# start-up slowed by other tests leaves the play less than that, and the robot then shoved the player while
# the script waited for a view at rest. So the player walks away from their way at once, once the fall onto
# the street is over (half a second of physics, as in view_stays_over_polls) and the display has caught up.
start_of_play="$XDG_RUNTIME_DIR/start-of-play.xwd"
fall_started=$(now_in_microseconds)
wait_for_polls 1 && sleep_until_past "$fall_started" 500000 && capture_caught_up "$start_of_play" ||
  fail "no poll of the play after the fall"
keep_picture start-of-play.xwd "$start_of_play"

# Forward, away from the robots' way to the pile, so that they keep out of the pictures compared below.
# A second at 5 units a second: far enough to see, short of the trees and rocks ahead.
hold_key_for w 1000000 "a second of play with W down" || fail "no poll of the play with W held"
display_differs_from "$start_of_play" || fail "W held does not move the view"
wait_for_view_at_rest walked || fail "no view at rest after the walk"
keep_picture walked.xwd "$VIEW_AT_REST"

hold_key_until space "$GAME_REACTION_LIMIT" "the view rising" display_differs_from "$VIEW_AT_REST" ||
  fail "Space does not lift the view"
capture_window "$XDG_RUNTIME_DIR/jump.xwd" && keep_picture jump.xwd "$XDG_RUNTIME_DIR/jump.xwd"
if ! poll_until "$JUMP_POLLS" "landing" display_shows "$VIEW_AT_REST"; then
  fail "the view does not come back after the jump: $(cat "$DISPLAY_REPORT")"
  keep_picture not-landed.xwd "$XDG_RUNTIME_DIR/display.xwd"
fi
# Landed at the same place, though not to the last digit: the turns start from a view at rest of their own.
wait_for_view_at_rest landed || fail "no view at rest after the jump"
keep_picture landed.xwd "$VIEW_AT_REST"

turn_and_back 200 right
turn_and_back -200 left

reloads=$(count_in_output "$reloadLine")
tap_key F5
wait_until "$GAME_REACTION_LIMIT" "the reload after F5" output_count_above "$reloadLine" "$reloads" ||
  fail "F5 did not reload the pipelines"
for shader in hud normal normal_height specular; do
  wait_until "$GAME_REACTION_LIMIT" "the reload of $shader.frag" output_count_above "shaders_vk/$shader.frag]" 1 ||
    fail "the reload did not rebuild the pipeline of $shader.vert and $shader.frag"
done
awk -v line="$reloadLine" 'index($0, line) { seen = 1 } seen' "$GAME_LOG" >"$XDG_RUNTIME_DIR/reload.log"
expect_no_line "the reload's report" "ERROR" "$XDG_RUNTIME_DIR/reload.log"
# Frames after the reload, drawn with the rebuilt pipelines, show the same street.
turn_and_back 200 right-after-the-reload

quit_from_play
expect_equal "exit status" 0 "$GAME_STATUS"
finish
