#!/usr/bin/env bash
# A delivery walked as a player walks it, on a slow machine: lavapipe renders on the game's own thread
# (LP_NUM_THREADS=0), a few frames a second, and fewer beside other tests or on busy cores. From the start at (0, 5) the
# player turns with the mouse on the start screen to face +z and walks past the scooter (its box ends at z = 6); turns
# to face +x and walks into the wall of the house at (30, 10), which stops it at x = 23.6 between z = 6.75 and 13
# (below); then turns to face -z and walks along that wall past the door at (24, 9). The door takes deliveries within 2
# units, from z = 7.04 to 10.96 along the wall, and a frame walks at most 2.5 units (the physics keeps at most half a
# second of a frame), so a walk along the wall from anywhere above the door cannot step over it. The HUD's count then
# drops from 5 to 4. Each walk holds W over frames whose physics steps take at least its time at 5 units a second
# (hold_key_for), so that a frame slower than the cap, whose time the world drops, does not walk the player short. A
# world that took at most one step of 1/60 s a frame walks a fraction of that at these frame rates: it stops at the
# scooter and never reaches the door. L goes down with Enter, so that the robots cannot end the play.
#   walk-to-door.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/whole-game.sh"

COUNTER_IMAGES="$(dirname "$LOADING_IMAGE")"
# The HUD's counter disc: this window rectangle shows this rectangle of the 256 x 256 counter image.
COUNTER_ON_SCREEN=640,0,120,90
COUNTER_IN_IMAGE=32,64,192,144
# A tenth of a degree of turn per pixel of the pointer.
HALF_TURN_PIXELS=1800
QUARTER_TURN_PIXELS=900
WALKING_SPEED=5
# The walks in hundredths of a unit. The street's friction takes up to an eighth of a walk on frames of half a
# second, and the game steps up to three frames more than counted (hold_key_for), 1.6 s at most in all for a
# walk of 0.4 s: the first walk ends between z = 6.75 and 13, past the scooter and short of the rock at (4, 15).
# The second walks 26 units at least, past the house's wall 23.6 units away, or the rock at (24.3, 13.3) that
# juts from it to x = 23.5 (the door's reach along it is still 3.76 long). The third walks 4.4 at least, from
# z = 13 to below the door's reach.
PAST_THE_SCOOTER=200
INTO_THE_HOUSE=3000
ALONG_THE_WALL=500

# Lavapipe rasterizes on the game's own thread, so that frames come as slowly as on a machine without cores to spare.
slow_launcher() {
  local launcher="$XDG_RUNTIME_DIR/brindlewick-on-one-thread"
  cat >"$launcher" <<EOF
#!/bin/sh
export LP_NUM_THREADS=0
exec "$BRINDLEWICK_BIN" "\$@"
EOF
  chmod +x "$launcher"
  echo "$launcher"
}

counter_shows() {
  local capture="$XDG_RUNTIME_DIR/counter.xwd"
  capture_window "$capture" || return 2
  "$PICTURE_COMPARE" --region "$COUNTER_ON_SCREEN" --reference-region "$COUNTER_IN_IMAGE" "$capture" \
    "$COUNTER_IMAGES/$1pizza.jpg" >"$XDG_RUNTIME_DIR/counter-report.txt" 2>&1
}

# Holds W over frames of play whose physics steps take at least HUNDREDTHS hundredths of a unit at the walking
# speed; the view has then moved. The picture before the walk shows the turn before it whole: from the middle of
# the turn, a player who did not walk at all seemed to have moved.
walk() {
  local before="$XDG_RUNTIME_DIR/before-walk-$2.xwd"
  capture_caught_up "$before" || return 1
  hold_key_for w $(($1 * 10000 / WALKING_SPEED)) "the walk of $1 hundredths of a unit ($2)" || return 1
  echo "the walk $2: W down over $HELD_FRAMES frames in $((HELD_WALL_US / 1000)) ms," \
    "$((HELD_PHYSICS_US / 1000)) ms of steps counted, ending $(seconds_since "$FRAME_CLOCK_AFTER") s into the" \
    "frame clock at most"
  display_differs_from "$before"
}

# Frames a second, from the time the game takes for POLLS polls of its events (at least one a frame; the
# script's own waits add to the time, so this is a lower bound).
measure_frame_rate() {
  local start elapsed
  start=$(now_in_microseconds)
  wait_for_polls "$(( $1 / 2 ))" || return 1
  elapsed=$(( $(now_in_microseconds) - start ))
  FRAME_RATE=$(awk -v polls="$1" -v us="$elapsed" 'BEGIN { printf "%.1f", polls * 1000000 / us }')
}

keep_view() {
  capture_window "$XDG_RUNTIME_DIR/$1.xwd" && keep_picture "$1.xwd" "$XDG_RUNTIME_DIR/$1.xwd"
}

BRINDLEWICK_BIN=$(slow_launcher)
start_pinned_game
require_window_keeping_view
watch_frame_clock_start || fail "the robots were not placed"
# From the tenth second of the frame clock the robots walk to the pile beside the start, one of them across the way
# past the scooter, and a walking robot pushes the player aside. At a frame a second, with the half turn and a count
# of frames in play before the walks, they met the player past the scooter. So the walks come at once: the half turn
# is made on the start screen, which polls its events all the time and takes it in at once, and L goes down with
# Enter, so that the first frame of play reads it.
wait_for_start_screen || fail "no start screen"
turn_by "$HALF_TURN_PIXELS" || fail "the game did not take in the half turn"
start_play_holding l || fail "Enter did not start the play"
wait_until "$GAME_REACTION_LIMIT" "the counter of five" counter_shows 5 ||
  fail "the HUD does not count five at the start: $(cat "$XDG_RUNTIME_DIR/counter-report.txt")"

keep_view facing-plus-z
walk "$PAST_THE_SCOOTER" "past the scooter" || fail "W held does not walk the view past the scooter"
keep_view past-the-scooter
turn_by "-$QUARTER_TURN_PIXELS" || fail "the game did not take in the turn towards the house"
keep_view facing-the-house
walk "$INTO_THE_HOUSE" "into the house's wall" || fail "W held does not walk the view to the house"
keep_view at-the-house
turn_by "-$QUARTER_TURN_PIXELS" || fail "the game did not take in the turn along the wall"
keep_view along-the-wall
walk "$ALONG_THE_WALL" "along the house's wall past the door" || fail "W held does not walk the view along the wall"
keep_view past-the-door
measure_frame_rate 10 || fail "the game did not poll its events after the walk"
echo "after the walk the game drew at least $FRAME_RATE frames a second"

poll_until 20 "count of four on the HUD" counter_shows 4 ||
  fail "the HUD does not count four after the walk to the door: $(cat "$XDG_RUNTIME_DIR/counter-report.txt")"

quit_from_play
expect_equal "exit status" 0 "$GAME_STATUS"
finish
