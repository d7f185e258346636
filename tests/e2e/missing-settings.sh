#!/usr/bin/env bash
# Without any settings file the game says so twice and still opens the default window.
#   missing-settings.sh <brindlewick binary> <repository root>
set -u
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/project-copy.sh"

# A project tree of its own without the settings folder: every other asset is found as usual.
make_project_copy "$1" "$2"
rm -r "$PROJECT_COPY/assets/settings"

start_game
require_window
expect_equal "window title" "Brindlewick" "$(xdotool getwindowname "$GAME_WINDOW")"
expect_equal "window size" "800x800" "$(window_size)"
start_play || fail "Enter did not start the play"
quit_from_play
expect_equal "exit status" 0 "$GAME_STATUS"
expect_line "window settings error" "ERROR: Failed to load 'assets/settings/window.ini'. Using default values instead." "$GAME_LOG"
expect_line "renderer settings error" "ERROR: Failed to load 'assets/settings/renderer_standard.ini'. Using default values instead." "$GAME_LOG"
finish
