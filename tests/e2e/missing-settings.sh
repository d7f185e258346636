#!/usr/bin/env bash
# Without any settings file the game says so twice and still opens the default window.
#   missing-settings.sh <brindlewick binary> <repository root>
set -u
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"

# A copy of the binary in a tree of its own: the asset search finds no settings there.
tree="$XDG_RUNTIME_DIR/empty-project"
mkdir -p "$tree/build"
touch "$tree/CMakeLists.txt"
cp "$1" "$tree/build/brindlewick"
# The shaders are found by the same search; only the settings are missing.
mkdir -p "$tree/assets"
cp -r "$2/assets/shaders_vk" "$tree/assets/"
BRINDLEWICK_BIN="$tree/build/brindlewick" REPO_ROOT="$2"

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
