#!/usr/bin/env bash
# "--run_headless --filename NAME": after Enter one frame is saved as NAME.ppm (binary PPM of the 800 x 800
# window) with "Screenshot saved to disk", then the run waits on the end screen until Escape is held and exits 0.
# Into a folder that does not exist, the screenshot reports an ERROR line instead and the run goes on the same.
#   headless-screenshot.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"

# One headless run up to the end screen, Enter held until the screenshot's line (the saved or the failed
# one) is printed; leaves the run's output in $GAME_LOG. With a third argument, the frame on the display
# must be the saved one.
headless_run() {
  start_game --run_headless --filename "$1"
  require_window
  press_until_output Return "$2" "$GAME_LOADING_LIMIT" || fail "no '$2' after Enter"
  if [ -n "${3:-}" ] && [ -s "$3" ]; then
    wait_for_picture "$3" "$GAME_REACTION_LIMIT" || fail "the window does not show the saved frame"
  fi
  game_keeps_running 1 || fail "the run ended before Escape was held"
  press_until_exit Escape
  expect_equal "exit status" 0 "$GAME_STATUS"
  "$(dirname "$0")/../harness/validation-gate.sh" "$GAME_LOG" || fail "validation reports in the run of $1"
}

shot="$XDG_RUNTIME_DIR/e2e-shot"
headless_run "$shot" "Screenshot saved to disk" "$shot.ppm"
header=$'P6\n800\n800\n255\n'
if [ -f "$shot.ppm" ]; then
  expect_equal "PPM header" "$(printf '%s' "$header" | od -An -c)" "$(head -c ${#header} "$shot.ppm" | od -An -c)"
  expect_equal "PPM size" $(( ${#header} + 800 * 800 * 3 )) "$(stat -c %s "$shot.ppm")"
else
  fail "no $shot.ppm"
fi
rm -f "$shot.ppm"

missing="$XDG_RUNTIME_DIR/no-such-folder/shot"
headless_run "$missing" "ERROR:   Couldn't write the screenshot to file[$missing.ppm]"
expect_no_line "notice without a file" "Screenshot saved to disk" "$GAME_LOG"
[ -e "$missing.ppm" ] && fail "a file appeared in a missing folder"
finish
