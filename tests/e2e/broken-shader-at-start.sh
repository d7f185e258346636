#!/usr/bin/env bash
# A shader with a syntax error at start-up: the compiler's report, then the fatal line, exit status 1.
#   broken-shader-at-start.sh <brindlewick binary> <repository root>
set -u
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/project-copy.sh"

make_project_copy "$1" "$2"
shader="$PROJECT_COPY/assets/shaders_vk/specular.vert"
printf '\nthis line is not GLSL\n' >>"$shader"

start_game
wait_for_exit
expect_equal "exit status" 1 "$GAME_STATUS"
expect_line "the compiler's report" "ERROR:   Failed to parse shader[$shader] of kind[GLSLANG_STAGE_VERTEX]" "$GAME_LOG"
expect_line "the fatal line" "ERROR:   Failed to create graphics pipeline. Check console output if there were any problems with shader compilation! (in KstPipelineCreate.cpp at line #" "$GAME_LOG"
expect_no_line "the fragment shader is not read" "specular.frag" "$GAME_LOG"
finish
