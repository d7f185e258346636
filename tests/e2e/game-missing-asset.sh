#!/usr/bin/env bash
# A mesh or a texture missing from the assets ends the loading with a line that names it and exit 1.
#   game-missing-asset.sh <brindlewick binary> <repository root>
set -u
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/project-copy.sh"

make_project_copy "$1" "$2"
assets="$PROJECT_COPY/assets"

# file under assets/ | the line that names it
cases=(
  "meshes/UFO.obj|File does not exist: $assets/meshes/UFO.obj"
  "meshes/body.obj|File does not exist: $assets/meshes/body.obj"
  "textures/KR51BaseColor.dds|ERROR:   Could not find texture file: assets/textures/KR51BaseColor.dds"
)

for entry in "${cases[@]}"; do
  file=${entry%%|*} line=${entry#*|}
  mv "$assets/$file" "$XDG_RUNTIME_DIR/held-back"
  start_game
  wait_for_exit
  expect_equal "exit status without $file" 1 "$GAME_STATUS"
  expect_line "without $file" "$line" "$GAME_LOG"
  "$(dirname "$0")/../harness/validation-gate.sh" "$GAME_LOG" || fail "validation reports in the run without $file"
  mv "$XDG_RUNTIME_DIR/held-back" "$assets/$file"
done
finish
