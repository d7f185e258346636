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
  press_until_output Return "Screenshot saved to disk" "$GAME_LOADING_LIMIT" || fail "'$name': no frame of play"
  press_until_exit Escape
  expect_equal "'$name': exit status" 0 "$GAME_STATUS"
  expect_equal "'$name': settings error lines" 1 "$(grep -c -F -x "ERROR: Failed to load '$name'. Using default values instead." "$GAME_LOG")"
  expect_no_line "'$name': duplicates" "Remove all duplicates" "$GAME_LOG"
  "$(dirname "$0")/../harness/validation-gate.sh" "$GAME_LOG" || fail "'$name': validation reports"
done
finish
