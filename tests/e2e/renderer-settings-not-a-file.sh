#!/usr/bin/env bash
# "--init_renderer" naming no regular file (the empty name, a folder) is a missing settings file: one settings
# error line, the defaults, and the run goes on to its first frame of play and exits 0.
#   renderer-settings-not-a-file.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"

shot="$XDG_RUNTIME_DIR/not-a-file"
for name in "" "assets/settings"; do
  start_game --run_headless --filename "$shot" --init_renderer "$name"
  require_window
  # Enter counts only once the start screen polls for it, after the scene is built.
  for try in $(seq 30); do press_key Return; wait_for_output "Screenshot saved to disk" 1 2>/dev/null && break; done
  hold_key Escape 0.5
  wait_for_exit 20
  expect_equal "'$name': exit status" 0 "$GAME_STATUS"
  expect_line "'$name': a frame of play" "Screenshot saved to disk" "$GAME_LOG"
  expect_equal "'$name': settings error lines" 1 "$(grep -c -F -x "ERROR: Failed to load '$name'. Using default values instead." "$GAME_LOG")"
  expect_no_line "'$name': duplicates" "Remove all duplicates" "$GAME_LOG"
  "$(dirname "$0")/../harness/validation-gate.sh" "$GAME_LOG" || fail "'$name': validation reports"
done
finish
