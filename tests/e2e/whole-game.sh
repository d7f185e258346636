# Sourced by the end-to-end scripts that play the whole game: the street's scenery pinned, a bound on the
# frame clock's start, a view at rest, and the pictures kept for a look.
#   start_pinned_game [args...]  start_game with the calendar clock frozen at $SCENERY_TIME
#                               (pinned-calendar.sh): the random trees and rocks are seeded with the calendar
#                               time, while the monotonic clock that times the frames runs on
#   watch_frame_clock_start     until the robots are placed; FRAME_CLOCK_AFTER is then a moment (in
#                               microseconds since the epoch) before the frame clock started
#   seconds_since MOMENT        whole seconds from MOMENT (microseconds since the epoch) until now
#   sleep_until_past MOMENT US  sleeps until US microseconds have passed since MOMENT
#   hold_key_for KEY US WHAT    holds KEY down over frames of play until they have stepped the physics by at
#                               least US microseconds (at most half a second a frame). It may step more, by
#                               some three frames at most: the first frame with the key is not counted, the last
#                               one counted may go past US, and the release may be read a frame late.
#                               HELD_FRAMES, HELD_WALL_US and HELD_PHYSICS_US then tell how many frames, in what
#                               time, were counted for how much
#   turn_by PIXELS              turns the view by PIXELS of the pointer (a tenth of a degree each, negative
#                               to the left) in moves of at most 300, each taken in by a poll before the next
#   capture_caught_up FILE      captures the window a few polls on, once the display shows what the game has
#                               taken in (right after a turn it still showed the middle of the turn)
#   wait_for_view_at_rest NAME  until the play's view stays the same over polls; its picture is then
#                               in $VIEW_AT_REST ($XDG_RUNTIME_DIR/NAME.xwd)
#   keep_picture NAME FILE      copies the picture to $E2E_PICTURES/NAME when that folder is given
#   LOST_IMAGE                  the end screen's image of a lost game
# Needs the driver (game-driver.sh).
source "$(dirname "${BASH_SOURCE[0]}")/../harness/pinned-calendar.sh"

SCENERY_TIME="2026-12-16 12:00:00" # UTC; its scenery leaves both robots a path to the pile
LOST_IMAGE="$(dirname "$LOADING_IMAGE")/screen3.png"

now_in_microseconds() {
  echo "${EPOCHREALTIME/./}"
}

seconds_since() {
  echo $(( ($(now_in_microseconds) - $1) / 1000000 ))
}

# Sleeps until MICROSECONDS have passed since MOMENT (microseconds since the epoch).
sleep_until_past() {
  local left=$(($1 + $2 - $(now_in_microseconds)))
  [ "$left" -le 0 ] || sleep "$((left / 1000000)).$(printf '%06d' $((left % 1000000)))"
}

# Each frame of play steps the physics by the frame's time, but by at most half a second (30 steps of 1/60 s):
# a slower frame drops the rest of its time. So a key held for a time walks the player short when frames are
# slow, and a frame more or less is up to 2.5 units of the walk.
PHYSICS_STEP_CAP_US=500000

# hold_key_over_frames (its path in $HOLD_KEY_OVER_FRAMES) times the frames by the game's polls of its events, a
# millisecond apart, and moves the key itself: a script that looked at the pointer with xdotool every few hundredths
# of a second saw a poll a frame late when the game and it shared two busy cores. It counts only frames that are
# known to have read the key: on a busy machine the X server hands the key to the game a frame late at times.
hold_key_for() {
  local held
  window_middle
  held=$("${HOLD_KEY_OVER_FRAMES:?the path of hold_key_over_frames}" "$WINDOW_MIDDLE_X" "$WINDOW_MIDDLE_Y" "$1" "$2" \
    "$PHYSICS_STEP_CAP_US" "$GAME_REACTION_LIMIT") || { echo "no poll of the game during $3" >&2; return 1; }
  read -r HELD_FRAMES HELD_WALL_US HELD_PHYSICS_US <<<"$held"
}

capture_caught_up() {
  wait_for_polls 2 && capture_window "$1"
}

turn_by() {
  local left=$1 move
  while [ "$left" -ne 0 ]; do
    move=$(( left > 300 ? 300 : (left < -300 ? -300 : left) ))
    nudge_pointer "$move" || return 1
    left=$((left - move))
  done
}

# A frozen time: with a start time that runs on, the seconds the loading takes would change the seed.
start_pinned_game() {
  local launcher="$XDG_RUNTIME_DIR/brindlewick-at-pinned-time"
  write_pinned_launcher "$launcher" "$SCENERY_TIME" "$BRINDLEWICK_BIN" || exit 1
  FRAME_CLOCK_AFTER=$(now_in_microseconds)
  BRINDLEWICK_BIN=$launcher start_game "$@"
}

# "PASSES ROBOTS" is printed (and flushed) before the frame clock starts: a moment at which it was not in
# the output yet comes before that start.
robots_placed() {
  local before
  before=$(now_in_microseconds)
  output_count_above "PASSES ROBOTS" 0 && return 0
  FRAME_CLOCK_AFTER=$before
  return 1
}

watch_frame_clock_start() {
  wait_until "$GAME_LOADING_LIMIT" "the robots' placement" robots_placed
}

# The player starts above the street and falls onto it; falling, the view changes over 20 polls and half
# a second (the fall takes half a second of physics, and a frame keeps at most half a second of it).
view_stays_over_polls() {
  local start
  start=$(now_in_microseconds)
  capture_window "$1" || return 1
  wait_for_polls 10 || return 1
  sleep_until_past "$start" 500000
  display_shows "$1"
}

wait_for_view_at_rest() {
  local tries
  VIEW_AT_REST="$XDG_RUNTIME_DIR/$1.xwd"
  for ((tries = 0; tries < 20; tries++)); do
    view_stays_over_polls "$VIEW_AT_REST" && return 0
    game_ended && break
  done
  echo "the view did not come to rest" >&2
  return 1
}

keep_picture() {
  [ -n "${E2E_PICTURES:-}" ] || return 0
  mkdir -p "$E2E_PICTURES" && cp "$2" "$E2E_PICTURES/$1"
}
