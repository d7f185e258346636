#!/usr/bin/env bash
# A fullscreen window takes the monitor's size (Xvfb's 1280 x 1024 screen), not the settings' 800 x 800: the
# game warns that the sizes differ, draws its frames at the settings' size and exits 0 after Escape.
#   fullscreen-run.sh <brindlewick binary> <repository root>
set -u
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/project-copy.sh"
make_project_copy "$1" "$2"
printf '[window]\nfullscreen=true\n' >"$PROJECT_COPY/assets/settings/window.ini"

start_game
require_window
expect_equal "window size" "1280x1024" "$(window_size)"
wait_for_output "PASSES pipelines" || fail "the pipelines were not built"
press_key Return
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the play ended by itself"
quit_from_play 20
expect_equal "exit status" 0 "$GAME_STATUS"
expect_line "size warning" "WARNING: Swapchain config's extents[800x800] do not match the surface capabilities' extents[1280x1024] (in " "$GAME_LOG"
"$(dirname "$0")/../harness/validation-gate.sh" "$GAME_LOG" || fail "validation reports in the play"

# A frame of play, saved by a headless run, has the settings' size.
start_game --run_headless --filename fullscreen
require_window
wait_for_output "PASSES pipelines" || fail "the pipelines were not built"
press_key Return
wait_for_output "Screenshot saved to disk" || fail "no frame was saved"
hold_key Escape 0.5
wait_for_exit 20
expect_equal "headless exit status" 0 "$GAME_STATUS"
header=$'P6\n800\n800\n255\n'
expect_equal "frame size" "$(printf '%s' "$header" | od -An -c)" "$(head -c ${#header} "$PROJECT_COPY/fullscreen.ppm" | od -An -c)"
finish
