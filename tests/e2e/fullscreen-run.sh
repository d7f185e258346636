#!/usr/bin/env bash
# A fullscreen window takes the monitor's size (Xvfb's 1280 x 1024 screen), not the settings' 800 x 800: the
# game warns that the sizes differ, draws its frames at the settings' size (the headless frame is 800 x 800) and
# exits 0 after Escape.
#   fullscreen-run.sh <brindlewick binary> <repository root>
set -u
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/project-copy.sh"
make_project_copy "$1" "$2"
printf '[window]\nfullscreen=true\n' >"$PROJECT_COPY/assets/settings/window.ini"

start_game --run_headless --filename fullscreen
require_window
expect_equal "window size" "1280x1024" "$(window_size)"
press_until_output Return "Screenshot saved to disk" "$GAME_LOADING_LIMIT" || fail "no frame of play was saved"
press_until_exit Escape
expect_equal "exit status" 0 "$GAME_STATUS"
expect_line "size warning" "WARNING: Swapchain config's extents[800x800] do not match the surface capabilities' extents[1280x1024] (in " "$GAME_LOG"
header=$'P6\n800\n800\n255\n'
expect_equal "frame size" "$(printf '%s' "$header" | od -An -c)" "$(head -c ${#header} "$PROJECT_COPY/fullscreen.ppm" | od -An -c)"
finish
