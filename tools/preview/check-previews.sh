#!/usr/bin/env bash
# Runs the asset preview into a fresh folder and checks that there is a picture of every mesh,
# screen and counter image of assets/ (the preview itself fails when a picture shows nothing).
#   check-previews.sh <asset_preview binary> <output folder>     (from the repository root)
set -u
preview=${1:?usage: check-previews.sh <asset_preview binary> <output folder>}
out=${2:?usage: check-previews.sh <asset_preview binary> <output folder>}

rm -rf "$out"
"$preview" "$out"
status=$?
[ $status -eq 0 ] || { echo "asset_preview exited with $status" >&2; exit 1; }

missing=0
for image in assets/meshes/*.obj assets/textures/screen[0-9].png assets/textures/[1-5]pizza.jpg; do
  name=$(basename "${image%.*}")
  if [ ! -s "$out/$name.png" ]; then
    echo "no picture of $image ($out/$name.png)" >&2
    missing=1
  fi
done
leftovers=$(find "$out" -name '*.ppm' | head -n 1)
[ -z "$leftovers" ] || { echo "screenshots left behind: $leftovers" >&2; missing=1; }
exit $missing
