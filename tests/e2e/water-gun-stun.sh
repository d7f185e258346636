#!/usr/bin/env bash
# A robot hit by the water gun stays where the water hit it, as a player sees it. The calendar is pinned. On the
# start screen the view turns with the mouse from the start at (0, 5) towards (-15, 20): the robot that comes from
# there walks straight at the player, so that it is in the crosshair all the way, and no tree stands between them.
# Once play is on, the view is kept before the robots come (the tenth second of the frame clock); L keeps a lost game
# from ending the play. The robot is shot once it is near, and the display is captured just before the hit and 1 s
# and 4 s after it, within the five seconds of the stun. In each capture the robot is what differs from the view
# without it in the middle of the window. Its feet must not rise, nor its side move across the view, by more than a
# few pixels from the capture before the hit, nor either of them move from the capture after a second to the one
# after four. A robot that rose a unit out of the street lifted its feet by some 50 pixels.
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
# The robot's feet are this low in the window some 13 units away.
NEAR_ENOUGH_FEET_Y=505
# Between the capture before the hit and the hit itself the robot walks a frame or two towards the player, which
# brings its feet down by some 9 pixels a unit and its left side by a pixel or two to the left.
FEW_PIXELS=6
ROBOTS_START_MICROSECONDS=10000000

EMPTY_VIEW="$XDG_RUNTIME_DIR/without-robots.xwd"

# The robot in the picture: "FEET LEFT", the bottom and the left side of what differs from the view without the
# robots. The feet stand on the street; the left side is its body's, since in this view both arms swing to its right.
robot_in() {
  local x y width height
  read -r x y width height \
    <<<"$("${PICTURE_CHANGES:?the path of picture_changes}" --region "$ROBOT_REGION" "$1" "$EMPTY_VIEW")" &&
    [ -n "${height:-}" ] || return 1
  echo "$((y + height)) $x"
}

robot_near() {
  local capture="$XDG_RUNTIME_DIR/approach.xwd" feet
  capture_window "$capture" && read -r feet _ <<<"$(robot_in "$capture")" && [ -n "${feet:-}" ] &&
    [ "$feet" -ge "$NEAR_ENOUGH_FEET_Y" ]
}

# The middle of the view without the robots: unchanged over two polls, so that the player has come to rest on the
# street, and captured before the robots come; 1 when the robots may be in it. VIEW_KEPT_AT is a moment after its
# capture.
keep_view_without_robots() {
  local tries later="$XDG_RUNTIME_DIR/a-poll-later.xwd" at_rest=no
  for ((tries = 0; tries < 10; tries++)); do
    capture_window "$EMPTY_VIEW" || return 1
    VIEW_KEPT_AT=$(now_in_microseconds)
    wait_for_polls 1 && capture_window "$later" || return 1
    "$PICTURE_CHANGES" --region "$ROBOT_REGION" "$later" "$EMPTY_VIEW" >/dev/null
    [ $? -eq 1 ] && { at_rest=yes; break; }
  done
  [ "$at_rest" = yes ] && [ $((VIEW_KEPT_AT - FRAME_CLOCK_AFTER)) -lt "$ROBOTS_START_MICROSECONDS" ]
}

# Saves the display as NAME.xwd and keeps where the robot is in it as FEET[NAME] and LEFT[NAME].
declare -A FEET LEFT
capture_robot() {
  local picture="$XDG_RUNTIME_DIR/$1.xwd" feet left
  capture_window "$picture" || return 1
  keep_picture "$1.xwd" "$picture"
  read -r feet left <<<"$(robot_in "$picture")"
  [ -n "${left:-}" ] || { echo "no robot in the middle of the view $1" >&2; return 1; }
  FEET[$1]=$feet
  LEFT[$1]=$left
  echo "the robot $1: its feet at y = $feet, its left side at x = $left"
}

within_few_pixels() {
  [ $(($1 - $2)) -ge "-$FEW_PIXELS" ] && [ $(($1 - $2)) -le "$FEW_PIXELS" ]
}

# The robot in capture LATER has neither risen nor moved across the view since capture EARLIER; with "still", its
# feet have not come lower either (it came no nearer).
expect_robot_held() {
  local later=$1 earlier=$2
  [ -n "${FEET[$later]:-}" ] && [ -n "${FEET[$earlier]:-}" ] || return 0 # a capture failed already
  [ $((FEET[$later] - FEET[$earlier])) -ge "-$FEW_PIXELS" ] ||
    fail "$later: the robot's feet rose from y = ${FEET[$earlier]} ($earlier) to ${FEET[$later]}"
  [ "${3:-}" != still ] || within_few_pixels "${FEET[$later]}" "${FEET[$earlier]}" ||
    fail "$later: the robot's feet moved from y = ${FEET[$earlier]} ($earlier) to ${FEET[$later]}"
  within_few_pixels "${LEFT[$later]}" "${LEFT[$earlier]}" ||
    fail "$later: the robot moved across the view from x = ${LEFT[$earlier]} ($earlier) to ${LEFT[$later]}"
}

start_pinned_game
require_window_keeping_view
watch_frame_clock_start || fail "the robots were not placed"
expect_line "the straight way of the robot from (-15, 20)" "Path found with 18 steps." "$GAME_LOG"
# The ten seconds before the robots come run from here, the start screen's time included: the script goes on
# to the view without them at once. The start screen, once it shows, polls its events all the time and takes
# the turn in at once. L goes down before Enter, so that the first frame of play reads it.
wait_for_start_screen || fail "no start screen"
turn_by "$TURN_TO_THE_ROBOT_PIXELS" || fail "the game did not take in the turn towards the robot"
start_play_holding l || fail "Enter did not start the play"
# Without that view no robot can be found in the captures: the script ends here rather than wait out the limits.
keep_view_without_robots || {
  fail "the view was not at rest before the robots came, $(seconds_since "$FRAME_CLOCK_AFTER") s into the frame clock"
  kill_game
  finish
}
keep_picture without-robots.xwd "$EMPTY_VIEW"
echo "the view without robots kept within $(((VIEW_KEPT_AT - FRAME_CLOCK_AFTER) / 1000)) ms of the frame clock's start"

wait_until "$GAME_REACTION_LIMIT" "the robot near in the crosshair" robot_near || fail "the robot did not come near"
capture_robot before-hit || fail "no robot before the hit"
hold_button_until 1 "$GAME_REACTION_LIMIT" "HIT after the shot" output_count_above HIT 0 || fail "the shot did not hit"
hit_seen=$(now_in_microseconds)
sleep_until_past "$hit_seen" 1000000
capture_robot one-second-after || fail "no robot a second after the hit"
sleep_until_past "$hit_seen" 4000000
capture_robot four-seconds-after || fail "no robot four seconds after the hit"
expect_equal "hits" 1 "$(count_in_output HIT)"
expect_robot_held one-second-after before-hit
expect_robot_held four-seconds-after before-hit
expect_robot_held four-seconds-after one-second-after still

quit_from_play
expect_equal "exit status" 0 "$GAME_STATUS"
finish
