#!/usr/bin/env bash
# A robot hit by the water gun stays where the water hit it, as a player sees it. The calendar is pinned. On the
# start screen the view turns with the mouse from the start at (0, 5) towards (-15, 20): the robot that comes from
# there walks straight at the player, so that it is in the crosshair all the way, and no tree stands between them. Once play is on, the view is kept
# before the robots come (the tenth second of the frame clock); L keeps a lost game from ending the play. The robot
# is shot once it is near, and the display is captured just before the hit and 1 s and 4 s after it, within the five
# seconds of the stun. In each capture the robot is what differs from the view without it in the middle of the
# window: its top and the centre of its pixels across the view must stay within a few pixels of where they were
# before the hit. A robot that rose a unit out of the street moved its top by some 60 pixels; one that slid a unit
# aside moved across the view as far.
#   water-gun-stun.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/whole-game.sh"

# Its random trees and rocks stand more than 7 units from the way between (0, 5) and (-15, 20), so that nothing
# hides the robot from the player.
SCENERY_TIME="2026-12-16 12:00:11"
# From facing -z to facing (-1, 0, 1), 135 degrees to the left at a tenth of a degree per pixel.
TURN_TO_THE_ROBOT_PIXELS=-1350
# The middle of the 800 x 800 window, where that robot walks towards the player's eye; the other robot and the
# saucer stay to the left of it.
ROBOT_REGION=300,250,200,400
# The robot's picture is this many pixels tall some 12.5 units away.
NEAR_ENOUGH_HEIGHT=140
# The robot walks towards the player between the capture before the hit and the hit itself, a frame or two; about
# 12 units away its top, half a unit above the eye, comes down by 3 pixels a unit.
FEW_PIXELS=6
ROBOTS_START_MICROSECONDS=10000000

EMPTY_VIEW="$XDG_RUNTIME_DIR/without-robots.xwd"

# The robot in the picture, as picture_changes gives it: "X Y WIDTH HEIGHT CENTRE_X CENTRE_Y" in ROBOT_AREA.
robot_area_in() {
  ROBOT_AREA=$("${PICTURE_CHANGES:?the path of picture_changes}" --region "$ROBOT_REGION" "$1" "$EMPTY_VIEW")
}

robot_near() {
  local capture="$XDG_RUNTIME_DIR/approach.xwd" x y width height
  capture_window "$capture" && robot_area_in "$capture" || return 1
  read -r x y width height _ <<<"$ROBOT_AREA"
  [ "$height" -ge "$NEAR_ENOUGH_HEIGHT" ]
}

# The middle of the view without the robots: unchanged over two polls, so that the player has come to rest on the
# street, and taken before the robots come; 1 when the robots may be in it.
keep_view_without_robots() {
  local tries later="$XDG_RUNTIME_DIR/a-poll-later.xwd"
  for ((tries = 0; tries < 10; tries++)); do
    capture_window "$EMPTY_VIEW" && wait_for_polls 1 && capture_window "$later" || return 1
    "$PICTURE_CHANGES" --region "$ROBOT_REGION" "$later" "$EMPTY_VIEW" >/dev/null
    [ $? -eq 1 ] && break
  done
  [ $(( $(now_in_microseconds) - FRAME_CLOCK_AFTER )) -lt "$ROBOTS_START_MICROSECONDS" ]
}

# Saves the display as NAME.xwd and keeps the robot's top and the centre of its pixels across the view in it as
# TOP[NAME] and ACROSS[NAME].
declare -A TOP ACROSS
capture_robot() {
  local picture="$XDG_RUNTIME_DIR/$1.xwd" x y width height across
  capture_window "$picture" || return 1
  keep_picture "$1.xwd" "$picture"
  robot_area_in "$picture" || { echo "no robot in the middle of the view $1" >&2; return 1; }
  read -r x y width height across _ <<<"$ROBOT_AREA"
  TOP[$1]=$y
  ACROSS[$1]=$across
  echo "the robot $1: ${width} x ${height} pixels at ($x, $y), its pixels centred at x = $across"
}

within_few_pixels() {
  [ $(($1 - $2)) -ge "-$FEW_PIXELS" ] && [ $(($1 - $2)) -le "$FEW_PIXELS" ]
}

# The robot in the capture NAME has neither risen nor moved across the view since the capture before the hit.
expect_robot_held() {
  [ -n "${TOP[$1]:-}" ] || return 0 # its capture failed already
  within_few_pixels "${TOP[$1]}" "${TOP[before-hit]}" ||
    fail "$1: the robot's top moved from y = ${TOP[before-hit]} to ${TOP[$1]}"
  within_few_pixels "${ACROSS[$1]}" "${ACROSS[before-hit]}" ||
    fail "$1: the robot moved across the view from x = ${ACROSS[before-hit]} to ${ACROSS[$1]}"
}

start_pinned_game
require_window_keeping_view
watch_frame_clock_start || fail "the robots were not placed"
expect_line "the straight way of the robot from (-15, 20)" "Path found with 18 steps." "$GAME_LOG"
wait_for_start_screen || fail "no start screen"
turn_by "$TURN_TO_THE_ROBOT_PIXELS" || fail "the game did not take in the turn towards the robot"
start_play || fail "Enter did not start the play"
hold_key_until l "$GAME_REACTION_LIMIT" "two polls of the play with L down" wait_for_polls 1 ||
  fail "no two polls of the play with L held"
keep_view_without_robots || fail "the view was not at rest before the robots came, $(seconds_since "$FRAME_CLOCK_AFTER") s after the frame clock started"
keep_picture without-robots.xwd "$EMPTY_VIEW"

wait_until "$GAME_REACTION_LIMIT" "the robot near in the crosshair" robot_near || fail "the robot did not come near"
capture_robot before-hit || fail "no robot before the hit"
hold_button_until 1 "$GAME_REACTION_LIMIT" "HIT after the shot" output_count_above HIT 0 || fail "the shot did not hit"
hit_seen=$(now_in_microseconds)
sleep_until_past "$hit_seen" 1000000
capture_robot one-second-after || fail "no robot a second after the hit"
sleep_until_past "$hit_seen" 4000000
capture_robot four-seconds-after || fail "no robot four seconds after the hit"
expect_equal "hits" 1 "$(count_in_output HIT)"
expect_robot_held one-second-after
expect_robot_held four-seconds-after

quit_from_play
expect_equal "exit status" 0 "$GAME_STATUS"
finish
