#!/usr/bin/env bash
# Without the validation layer installed the instance is made without layers and the game runs as usual.
#   no-validation-layer.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"

# The loader looks for explicit layers only here.
export VK_LAYER_PATH="$XDG_RUNTIME_DIR/no-layers"
mkdir -p "$VK_LAYER_PATH"

start_game
require_window
wait_for_output "PASSES pipelines" || fail "the pipelines were not built"
start_play || fail "Enter did not start the play"
quit_from_play
expect_equal "exit status" 0 "$GAME_STATUS"
expect_line "queue reported" "LOG:     Subtask 1.7 done. (in vulkanInitialization/VulkanBringUp.cpp at line #" "$GAME_LOG"
expect_no_line "no error line" "ERROR:" "$GAME_LOG"
finish
