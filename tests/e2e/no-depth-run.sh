#!/usr/bin/env bash
# Renderer settings with depthtest=false: the swapchain framebuffers have no depth attachment and the run
# is otherwise the same, from start to exit, without a validation message.
#   no-depth-run.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"

settings="$XDG_RUNTIME_DIR/no-depth.ini"
printf '[renderer]\ndepthtest = false\n' >"$settings"

start_game --init_renderer "$settings"
require_window
wait_for_output "PASSES pipelines" || fail "the pipelines were not built"
start_play || fail "Enter did not start the play"
sleep 0.5 # more frames of play, as many as the machine draws
quit_from_play
expect_equal "exit status" 0 "$GAME_STATUS"
expect_no_line "settings error" "Failed to load" "$GAME_LOG"
finish
