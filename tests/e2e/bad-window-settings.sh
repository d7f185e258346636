#!/usr/bin/env bash
# Window settings that are no good never crash the game: garbage falls back to the defaults, and a size
# no window or swapchain can have ends the run with a clear fatal line and exit status 1.
#   bad-window-settings.sh <brindlewick binary> <repository root>
set -u
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/project-copy.sh"
make_project_copy "$1" "$2"

# settings lines | expected window size (empty: the run ends by itself) | a line the output must hold
cases=(
  "width=abc|800x800|"
  "width=640x|640x800|"
  "garbage ]][[ line\nwidth=700|700x800|"
  "width=-5|||ERROR:   Failed to create GLFW window (in "
  "width=0|||ERROR:   Failed to create GLFW window (in "
  "width=100\nheight=100|||ERROR:   VkExtent2D passed to kstInitFramework through KstSwapchainConfig::imageExtent are too small (less than 128) (in "
  "width=100000|||from the window settings lies outside the extents the surface supports"
  "height=99999999999999|||from the window settings lies outside the extents the surface supports"
  "width=20000|||ERROR:   The window size 20000 x 800 from the window settings is larger than the device can draw, at most 16384 x 16384 (in "
)

for entry in "${cases[@]}"; do
  IFS='|' read -r lines size _ line <<<"$entry"
  printf '[window]\n%b\n' "$lines" >"$PROJECT_COPY/assets/settings/window.ini"
  start_game
  if [ -n "$size" ]; then
    wait_for_window || { fail "$lines: no window"; continue; }
    expect_equal "$lines: window size" "$size" "$(window_size)"
    start_play || fail "$lines: Enter did not start the play"
    quit_from_play
    expect_equal "$lines: exit status" 0 "$GAME_STATUS"
  else
    wait_for_exit
    expect_equal "$lines: exit status" 1 "$GAME_STATUS"
    expect_line "$lines: fatal line" "$line" "$GAME_LOG"
  fi
  "$(dirname "$0")/../harness/validation-gate.sh" "$GAME_LOG" || fail "$lines: validation reports"
done
finish
