#!/usr/bin/env bash
# F5 rebuilds the four pipelines from their files while the game runs: a shader with a syntax error and
# one that cannot be read only print their reports and keep the pipeline that stands; once mended, the
# next F5 rebuilds it.
#   hot-reload.sh <brindlewick binary> <repository root>
set -u
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/project-copy.sh"

make_project_copy "$1" "$2"
shader="$PROJECT_COPY/assets/shaders_vk/normal.frag"
cp "$shader" "$XDG_RUNTIME_DIR/normal.frag.good"

count_of() { grep -c -F -- "$1" "$GAME_LOG"; }

# Presses F5 and waits for the reload's log line to appear once more.
reload() {
  local before
  before=$(count_of "About to hot-reload 4 known graphics pipelines...")
  press_key F5
  local waited=0
  until [ "$(count_of "About to hot-reload 4 known graphics pipelines...")" -gt "$before" ]; do
    [ "$waited" -ge 200 ] && { fail "F5 ($1) did not reload"; return 1; }
    sleep 0.1
    waited=$((waited + 1))
  done
  sleep 1 # the rebuild's reports follow the line; a few frames must run after it
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after F5 ($1)"
}

start_game
require_window 60
press_key Return

reload "unchanged shaders"
expect_no_line "no report for good shaders" "ERROR" "$GAME_LOG"

printf '\nthis line is not GLSL\n' >>"$shader"
reload "syntax error"
expect_line "the compiler's report" "ERROR:   Failed to parse shader[$shader] of kind[GLSLANG_STAGE_FRAGMENT]" "$GAME_LOG"
expect_no_line "no fatal error" "Failed to create graphics pipeline" "$GAME_LOG"

rm "$shader"
reload "file removed"
expect_line "the unreadable file is named" "ERROR:   Unable to load file[$shader]. (in " "$GAME_LOG"

cp "$XDG_RUNTIME_DIR/normal.frag.good" "$shader"
reports=$(count_of "ERROR")
reload "mended"
expect_equal "no report after mending" "$reports" "$(count_of "ERROR")"

quit_from_play 30
expect_equal "exit status" 0 "$GAME_STATUS"
finish
