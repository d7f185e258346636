#!/usr/bin/env bash
# A DDS texture missing from the assets is fatal: the preview ends at the first picture that needs it, with one
# line that names the file and exit status 1, draws nothing after it and leaves nothing for the validation layer
# to report. It runs in a project copy without the water gun's normal map, the last mesh preview's texture, which
# the screen previews follow.
#   check-missing-texture.sh <asset_preview binary> <repository root>     (under tests/harness/in-xvfb.sh)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/e2e/expect.sh"
source "$here/../../tests/e2e/project-copy.sh"

make_project_copy "$1" "$2"
texture=assets/textures/WaterGun_Normal.dds
rm "$PROJECT_COPY/$texture"
out="$XDG_RUNTIME_DIR/pictures"
GAME_LOG="$XDG_RUNTIME_DIR/asset-preview.log"
(cd "$REPO_ROOT" && exec "$BRINDLEWICK_BIN" "$out") >"$GAME_LOG" 2>&1
status=$?

expect_equal "exit status" 1 "$status"
expect_line "the error" "ERROR:   Could not find texture file: $texture" "$GAME_LOG"
expect_equal "error lines" 1 "$(grep -c '^ERROR:' "$GAME_LOG")"
expect_no_line "GLFW after the fatal error" "GLFW error" "$GAME_LOG"
[ -s "$out/robot_arms_swung.png" ] || fail "no picture of the preview before the water gun's"
drawnAfter=$(find "$out" -name 'waterGun.png' -o -name 'screen*.png' -o -name '[1-5]pizza.png')
[ -z "$drawnAfter" ] || fail "pictures after the fatal error: $drawnAfter"
finish
