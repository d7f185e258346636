# Sourced by end-to-end scripts: drives the real brindlewick binary inside an Xvfb session.
#
# No key goes in that the game can miss, however slow the machine. A key the game polls with glfwGetKey
# (Enter on the start screen, Escape on the end screen, the movement keys) is missed when its press and
# release fall between two polls, so it is held down until the game has visibly acted on it: a line in
# its output, a change of the display, the end of the run. A key the game takes through its key callback
# (Escape's release, F5) reaches it in order once the callback is installed, so it is tapped.
# Every wait has a limit that is generous for what it waits for; a limit that trips means the game hangs,
# and the game is then killed (GAME_STATUS 137), so that the steps after it end at once.
#
# Starting and watching
#   start_game [args...]            starts the binary from $REPO_ROOT, output to $GAME_LOG
#   wait_for_window                 waits for the game window, puts the pointer over it (no window manager
#                                   runs) and keeps its first picture; 1 when there is none
#   require_window                  the same; without a window prints the output and ends the script (1)
#   window_size                     the window's size as WIDTHxHEIGHT
#   wait_for_output TEXT [secs]     until TEXT shows up in the output
#   count_in_output TEXT            how many lines of the output hold TEXT
#   wait_for_exit [secs]            until the game ends; sets GAME_STATUS
#   game_keeps_running SECS         true when the game still runs after SECS: for checks that something
#                                   does NOT end the run (a slow machine can hide such a fault, never fail)
# The display (captured with xwd; compared by picture_compare, whose path is in $PICTURE_COMPARE)
#   capture_window FILE             the window's picture, as xwd writes it
#   display_shows [--region X,Y,W,H] IMAGE...   the window (or its region) shows one of the images,
#                                   stretched over it
#   wait_for_picture IMAGE [secs]   until the window shows IMAGE
#   wait_for_start_screen [secs]    until the window shows the start image ($START_IMAGE; the loading
#                                   image is $LOADING_IMAGE)
#   wait_until SECS WHAT CONDITION [args...]    until the condition (a command) holds; WHAT names it
# Conditions, for wait_until and the holds below
#   output_count_above TEXT N       TEXT is in the output more than N times
#   display_differs_from IMAGE...   the window shows none of the images
#   display_left_start_up           the window shows none of the start-up pictures: its first picture,
#                                   the loading image, the start image
#   game_ended                      the game's process has ended
# Keys and buttons
#   hold_key_until KEY SECS WHAT CONDITION [args...]        holds KEY down until the condition holds
#   hold_button_until BUTTON SECS WHAT CONDITION [args...]  the same with a mouse button
#   press_until_output KEY TEXT [secs]  holds KEY until TEXT is printed once more than before
#   press_until_exit KEY [secs]     holds KEY until the game ends; sets GAME_STATUS
#   tap_key KEY                     presses and releases KEY, for keys the key callback takes
#   start_play                      holds Enter, from any time in the loading, until play is on the display
#   start_play_holding KEY          start_play with KEY down from before Enter until then, so that the first
#                                   frame of play reads KEY
#   quit_from_play                  Escape's release ends the play, Escape held leaves the end screen
# Needs BRINDLEWICK_BIN (path to the binary) and REPO_ROOT.

# Limits, in seconds, by what is waited for. Far above what any machine needs: they only end a hang.
GAME_START_LIMIT=300    # start to window: GLFW and the Vulkan bring-up
GAME_LOADING_LIMIT=600  # start to play: the shaders, the world's loading, the start screen
# A running loop acting on input: a frame, a pipeline reload, the shut-down. A frame of the whole street
# takes well under a second on lavapipe, with the sanitizers on two busy cores too.
GAME_REACTION_LIMIT=600

# The images the game shows full screen while it loads and then waits for Enter.
LOADING_IMAGE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets/textures" && pwd)/screen0.png"
START_IMAGE="$(dirname "$LOADING_IMAGE")/screen1.png"

start_game() {
  GAME_LOG="$XDG_RUNTIME_DIR/game.log"
  (cd "$REPO_ROOT" && exec "$BRINDLEWICK_BIN" "$@") >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
  GAME_STATUS=
}

game_ended() {
  ! kill -0 "$GAME_PID" 2>/dev/null
}

# Kills a hanging game and collects its status.
kill_game() {
  kill -9 "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null
  GAME_STATUS=$?
}

# Where a hanging game's main thread is, when gdb is at hand.
show_game_threads() {
  command -v gdb >/dev/null || return 0
  timeout 60 gdb -p "$GAME_PID" -batch -ex 'thread apply 1 bt 20' 2>/dev/null | grep -E '^(Thread|#)' >&2
}

wait_until() {
  local limit=$1 what=$2 start=$SECONDS
  shift 2
  until "$@"; do
    if game_ended; then
      "$@" && return 0
      echo "the game ended while waiting for $what" >&2
      return 1
    fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then
      echo "waited ${limit}s for $what: the game hangs; killing it" >&2
      show_game_threads
      kill_game
      return 1
    fi
    sleep 0.1
  done
}

find_game_window() {
  GAME_WINDOW=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1)
  [ -z "$GAME_WINDOW" ] && GAME_WINDOW=$(xdotool search --onlyvisible --name 'Brindlewick' 2>/dev/null | head -n 1)
  [ -n "$GAME_WINDOW" ]
}

wait_for_window() {
  wait_until "$GAME_START_LIMIT" "the game window" find_game_window || return 1
  xdotool mousemove --window "$GAME_WINDOW" 100 100
  # Nothing is presented before play, so this is a picture of the start-up.
  START_UP_PICTURE="$XDG_RUNTIME_DIR/start-up.xwd"
  capture_window "$START_UP_PICTURE"
}

require_window() {
  wait_for_window || { cat "$GAME_LOG"; exit 1; }
}

window_size() {
  xdotool getwindowgeometry "$GAME_WINDOW" | sed -n 's/.*Geometry: //p'
}

game_keeps_running() {
  sleep "$1"
  ! game_ended
}

count_in_output() {
  local count
  count=$(grep -c -F -- "$1" "$GAME_LOG" 2>/dev/null)
  echo "${count:-0}"
}

output_count_above() {
  [ "$(count_in_output "$1")" -gt "$2" ]
}

wait_for_output() {
  wait_until "${2:-$GAME_LOADING_LIMIT}" "'$1' in the output" output_count_above "$1" 0
}

wait_for_exit() {
  wait_until "${1:-$GAME_LOADING_LIMIT}" "the end of the run" game_ended
  [ -n "$GAME_STATUS" ] && return
  wait "$GAME_PID"
  GAME_STATUS=$?
}

capture_window() {
  xwd -silent -id "$GAME_WINDOW" -out "$1" 2>/dev/null
}

# Its status is picture_compare's: 0 when the window shows one of the images, 1 when it shows none of
# them, 2 when there is no picture (the window is gone). The comparison's report stays in $DISPLAY_REPORT.
display_shows() {
  local capture="$XDG_RUNTIME_DIR/display.xwd" region=()
  DISPLAY_REPORT="$XDG_RUNTIME_DIR/display-report.txt"
  [ "${1:-}" = "--region" ] && { region=(--region "$2"); shift 2; }
  capture_window "$capture" || return 2
  "${PICTURE_COMPARE:?the path of picture_compare}" "${region[@]}" "$capture" "$@" >"$DISPLAY_REPORT" 2>&1
}

display_differs_from() {
  display_shows "$@"
  [ $? -eq 1 ]
}

wait_for_picture() {
  wait_until "${2:-$GAME_LOADING_LIMIT}" "the picture $1 on the display" display_shows "$1" && return 0
  [ -f "$DISPLAY_REPORT" ] && cat "$DISPLAY_REPORT" >&2
  return 1
}

wait_for_start_screen() {
  wait_for_picture "$START_IMAGE" "$@"
}

# Cheap while the picture stays: the images are only looked at when the display has changed, and a
# start-up picture seen then is the one the next polls compare with.
display_left_start_up() {
  local capture="$XDG_RUNTIME_DIR/display.xwd"
  capture_window "$capture" || return 1
  "$PICTURE_COMPARE" "$capture" "$START_UP_PICTURE" >/dev/null 2>&1
  [ $? -eq 1 ] || return 1
  "$PICTURE_COMPARE" "$capture" "$LOADING_IMAGE" "$START_IMAGE" >/dev/null 2>&1
  case $? in
    0) cp "$capture" "$START_UP_PICTURE"; return 1 ;;
    1) return 0 ;;
    *) return 1 ;;
  esac
}

# xdotool's down and up commands for the key or button, then wait_until's arguments.
hold_until() {
  local down=$1 up=$2 input=$3 status
  shift 3
  xdotool "$down" "$input"
  wait_until "$@"
  status=$?
  xdotool "$up" "$input"
  return $status
}

hold_key_until() {
  hold_until keydown keyup "$@"
}

hold_button_until() {
  hold_until mousedown mouseup "$@"
}

press_until_output() {
  hold_key_until "$1" "${3:-$GAME_REACTION_LIMIT}" "'$2' after $1" output_count_above "$2" "$(count_in_output "$2")"
}

press_until_exit() {
  hold_key_until "$1" "${2:-$GAME_REACTION_LIMIT}" "the end of the run after $1" game_ended
  wait_for_exit
}

tap_key() {
  xdotool key "$1"
}

start_play() {
  hold_key_until Return "$GAME_LOADING_LIMIT" "play on the display after Enter" display_left_start_up
}

start_play_holding() {
  local status=0
  xdotool keydown "$1"
  start_play || status=$?
  xdotool keyup "$1"
  return "$status"
}

quit_from_play() {
  tap_key Escape # its release closes the window, which ends the play
  press_until_exit Escape # the end screen waits for a held Escape
}

# The play's view, whose turn follows every motion of the pointer once the game has captured the cursor
# (from the player's creation, before the loading image). The game keeps the captured cursor in the middle
# of its window: a poll of its events (one a frame in play) puts a moved pointer back there.
#   require_window_keeping_view     require_window without moving the pointer, which has to be over the
#                                   window already (the window opens at the screen's top left, the pointer
#                                   starts in the middle of the screen); ends the script (1) when it is not
#   wait_for_polls N                N times the pointer nudged a pixel and back, each move undone by the
#                                   game's next poll: at least 2N polls; the view turns a tenth of a degree
#                                   and back
#   poll_until POLLS WHAT CONDITION [args...]   until the condition holds, trying again after each
#                                   wait_for_polls 1: a limit in polls for what takes frames of play (a
#                                   jump) however fast or slow they come; 1 after POLLS polls without it
require_window_keeping_view() {
  wait_until "$GAME_START_LIMIT" "the game window" find_game_window || { cat "$GAME_LOG"; exit 1; }
  if [ "$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')" != "$GAME_WINDOW" ]; then
    echo "the pointer is not over the game window: $(xdotool getmouselocation)" >&2
    exit 1
  fi
  START_UP_PICTURE="$XDG_RUNTIME_DIR/start-up.xwd"
  capture_window "$START_UP_PICTURE"
}

# The window's middle in whole pixels of the screen, as the game computes it, in WINDOW_MIDDLE_X and
# WINDOW_MIDDLE_Y; the window keeps its size.
window_middle() {
  if [ "${WINDOW_MIDDLE_OF:-}" != "$GAME_WINDOW" ]; then
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$GAME_WINDOW")"
    WINDOW_MIDDLE_X=$((X + WIDTH / 2))
    WINDOW_MIDDLE_Y=$((Y + HEIGHT / 2))
    WINDOW_MIDDLE_OF=$GAME_WINDOW
  fi
}

pointer_in_window_middle() {
  window_middle
  [[ "$(xdotool getmouselocation)" == "x:$WINDOW_MIDDLE_X y:$WINDOW_MIDDLE_Y "* ]]
}

# A nudge starts from the middle, so it never ends there: GLFW takes a motion to the spot it last warped
# the pointer to for its own warp, and the pointer already back in the middle would prove no poll.
nudge_pointer() {
  xdotool mousemove_relative -- "$1" 0
  wait_until "$GAME_REACTION_LIMIT" "the game's next poll of its events" pointer_in_window_middle
}

wait_for_polls() {
  local i
  for ((i = 0; i < $1; i++)); do
    nudge_pointer 1 && nudge_pointer -1 || return 1
  done
}

poll_until() {
  local limit=$1 what=$2 polls=0
  shift 2
  until "$@"; do
    if [ "$polls" -ge "$limit" ]; then
      echo "no $what in $limit polls of the game" >&2
      return 1
    fi
    wait_for_polls 1 || return 1
    polls=$((polls + 2))
  done
}
