#!/usr/bin/env bash
# "--run_headless --filename NAME": after Enter one frame is saved as NAME.ppm (binary PPM of the 800 x 800
# window) with "Screenshot saved to disk", then the run waits on the end screen until Escape is held and exits 0.
# Into a folder that does not exist, the screenshot reports an ERROR line instead and the run goes on the same.
#   headless-screenshot.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"

# One headless run up to the end screen; leaves the run's output in $GAME_LOG.
headless_run() {
  start_game --run_headless --filename "$1"
  require_window
  wait_for_output "PASSES pipelines" || fail "the pipelines were not built"
  press_key Return
  sleep 1
  kill -0 "$GAME_PID" 2>/dev/null || fail "the run ended before Escape was held"
  hold_key Escape 0.5
  wait_for_exit 20
  expect_equal "exit status" 0 "$GAME_STATUS"
  "$(dirname "$0")/../harness/validation-gate.sh" "$GAME_LOG" || fail "validation reports in the run of $1"
}

shot="$XDG_RUNTIME_DIR/e2e-shot"
headless_run "$shot"
expect_line "notice" "Screenshot saved to disk" "$GAME_LOG"
header=$'P6\n800\n800\n255\n'
if [ -f "$shot.ppm" ]; then
  expect_equal "PPM header" "$(printf '%s' "$header" | od -An -c)" "$(head -c ${#header} "$shot.ppm" | od -An -c)"
  expect_equal "PPM size" $(( ${#header} + 800 * 800 * 3 )) "$(stat -c %s "$shot.ppm")"
else
  fail "no $shot.ppm"
fi
rm -f "$shot.ppm"

missing="$XDG_RUNTIME_DIR/no-such-folder/shot"
headless_run "$missing"
expect_line "write error" "ERROR:   Couldn't write the screenshot to file[$missing.ppm]" "$GAME_LOG"
expect_no_line "notice without a file" "Screenshot saved to disk" "$GAME_LOG"
[ -e "$missing.ppm" ] && fail "a file appeared in a missing folder"
finish
