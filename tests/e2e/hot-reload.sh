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
good="$XDG_RUNTIME_DIR/normal.frag.good"
cp "$shader" "$good"
reloadLine="About to hot-reload 4 known graphics pipelines..."

# The shader is replaced in one rename: a reload that has opened the old file still reads it whole.
replace_shader() {
  cat "$@" >"$XDG_RUNTIME_DIR/normal.frag.next"
  mv "$XDG_RUNTIME_DIR/normal.frag.next" "$shader"
}

# The lines of the shader's loads, read or not.
shader_outcomes() {
  grep -c -F -e "path[$shader]" -e "file[$shader]" "$GAME_LOG"
}

shader_outcomes_above() {
  [ "$(shader_outcomes)" -gt "$1" ]
}

# F5 (taken on its release by the key callback, armed since play began), then the wait until this reload
# has opened the shader or failed to: from then on the file may change for the next one.
reload() {
  local outcomes
  outcomes=$(shader_outcomes)
  tap_key F5
  wait_until "$GAME_REACTION_LIMIT" "the reload's load of normal.frag ($1)" shader_outcomes_above "$outcomes" ||
    fail "F5 ($1) did not reload"
}

# The output of the given reload (1 for the first): a reload runs to its end before the next one begins.
reload_output() {
  awk -v n="$1" -v line="$reloadLine" 'index($0, line) { seen++ } seen == n' "$GAME_LOG"
}

start_game
require_window
start_play || fail "Enter did not start the play"

reload "unchanged shaders"
replace_shader "$good" <(printf '\nthis line is not GLSL\n')
reload "syntax error"
rm "$shader"
reload "file removed"
replace_shader "$good"
reload "mended"

quit_from_play
expect_equal "exit status" 0 "$GAME_STATUS"
expect_equal "reloads" 4 "$(count_in_output "$reloadLine")"
reload_output 1 >"$XDG_RUNTIME_DIR/reload.log"
expect_no_line "no report for good shaders" "ERROR" "$XDG_RUNTIME_DIR/reload.log"
reload_output 2 >"$XDG_RUNTIME_DIR/reload.log"
expect_line "the compiler's report" "ERROR:   Failed to parse shader[$shader] of kind[GLSLANG_STAGE_FRAGMENT]" \
  "$XDG_RUNTIME_DIR/reload.log"
expect_no_line "no fatal error" "Failed to create graphics pipeline" "$GAME_LOG"
reload_output 3 >"$XDG_RUNTIME_DIR/reload.log"
expect_line "the unreadable file is named" "ERROR:   Unable to load file[$shader]. (in " "$XDG_RUNTIME_DIR/reload.log"
reload_output 4 >"$XDG_RUNTIME_DIR/reload.log"
expect_no_line "no report after mending" "ERROR" "$XDG_RUNTIME_DIR/reload.log"
finish
