#!/usr/bin/env bash
# Without a Vulkan driver the instance cannot be made: its failed check line, the fatal line, exit status 1.
#   no-vulkan-driver.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"

export VK_DRIVER_FILES="$XDG_RUNTIME_DIR/no-such-driver.json"
export VK_ICD_FILENAMES="$VK_DRIVER_FILES"

start_game
wait_for_exit
expect_equal "exit status" 1 "$GAME_STATUS"
expect_line "failed instance check" \
  "ERROR:   Vulkan operation was not successful with error code VK_ERROR_INCOMPATIBLE_DRIVER (in vulkanInitialization/VulkanBringUp.cpp at line #" \
  "$GAME_LOG"
expect_line "fatal line" "ERROR:   No VkInstance created or handle not assigned. (in vulkanInitialization/VulkanBringUp.cpp at line #" "$GAME_LOG"
expect_no_line "nothing after the instance" "Subtask 1.7 done." "$GAME_LOG"
finish
