# Sourced by end-to-end scripts: drives the real brindlewick binary inside an Xvfb session.
#   start_game [args...]         starts the binary from the repository root, output to $GAME_LOG
#   wait_for_window [secs]       waits until the game window is mapped, puts the pointer over it
#   require_window [secs]        the same; without a window prints the game's output and ends the script (1)
#   window_size                  prints the window's size as WIDTHxHEIGHT
#   wait_for_output TEXT [secs]  waits until TEXT shows up in the game's output
#   press_key KEY                holds KEY for 0.3 s (GLFW polls; a shorter press can be missed)
#   hold_key KEY secs            holds KEY for the given time
#   wait_for_exit [secs]         waits for the game to end; sets GAME_STATUS
#   quit_from_play [secs]        Escape ends the play, Escape again leaves the end screen; then wait_for_exit
# Needs BRINDLEWICK_BIN (path to the binary) and REPO_ROOT.

start_game() {
  GAME_LOG="$XDG_RUNTIME_DIR/game.log"
  (cd "$REPO_ROOT" && exec "$BRINDLEWICK_BIN" "$@") >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
}

wait_for_window() {
  local timeout=${1:-30} waited=0
  GAME_WINDOW=
  while [ -z "$GAME_WINDOW" ]; do
    GAME_WINDOW=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1)
    [ -z "$GAME_WINDOW" ] && GAME_WINDOW=$(xdotool search --onlyvisible --name 'Brindlewick' 2>/dev/null | head -n 1)
    if [ -z "$GAME_WINDOW" ]; then
      kill -0 "$GAME_PID" 2>/dev/null || { echo "the game ended before its window appeared" >&2; return 1; }
      [ "$waited" -ge $((timeout * 10)) ] && { echo "no game window after ${timeout}s" >&2; return 1; }
      sleep 0.1
      waited=$((waited + 1))
    fi
  done
  # No window manager runs: place the pointer over the window so that it has the input.
  xdotool mousemove --window "$GAME_WINDOW" 100 100
}

require_window() {
  wait_for_window "$@" || { cat "$GAME_LOG"; exit 1; }
}

window_size() {
  xdotool getwindowgeometry "$GAME_WINDOW" | sed -n 's/.*Geometry: //p'
}

wait_for_output() {
  local text=$1 timeout=${2:-30} waited=0
  until grep -F -q -- "$text" "$GAME_LOG" 2>/dev/null; do
    kill -0 "$GAME_PID" 2>/dev/null || grep -F -q -- "$text" "$GAME_LOG" || { echo "the game ended without printing: $text" >&2; return 1; }
    [ "$waited" -ge $((timeout * 10)) ] && { echo "no '$text' after ${timeout}s" >&2; return 1; }
    sleep 0.1
    waited=$((waited + 1))
  done
}

hold_key() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}

press_key() {
  hold_key "$1" 0.3
}

wait_for_exit() {
  local timeout=${1:-30} waited=0
  while kill -0 "$GAME_PID" 2>/dev/null; do
    if [ "$waited" -ge $((timeout * 10)) ]; then
      echo "the game did not end within ${timeout}s; killing it" >&2
      kill -9 "$GAME_PID" 2>/dev/null
      break
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  wait "$GAME_PID"
  GAME_STATUS=$?
}

quit_from_play() {
  press_key Escape # its release closes the window, which ends the play
  sleep 0.3
  press_key Escape # the end screen waits for a held Escape
  wait_for_exit "$@"
}
