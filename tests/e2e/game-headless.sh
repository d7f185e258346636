#!/usr/bin/env bash
# The loading and the start as a player meets them, and the first frame of play saved by a headless run:
# the loading image while the world is built, the press-Enter image, the set-up's lines in their order;
# after Enter the saved frame shows the lit street under the dusk sky, the HUD's counter disc with five
# pizzas and the crosshair; the run then waits on the end screen until Escape is held and exits 0.
#   game-headless.sh <brindlewick binary> <repository root>
set -u
BRINDLEWICK_BIN=$1 REPO_ROOT=$2
source "$(dirname "$0")/../harness/game-driver.sh"
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/whole-game.sh"

shot="$XDG_RUNTIME_DIR/first-frame"
frame="$shot.ppm"
header=$'P6\n800\n800\n255\n'

# One colour channel per word, "R G B", of the saved frame's pixel at X Y.
frame_pixel() {
  od -An -tu1 -j $((${#header} + ($2 * 800 + $1) * 3)) -N3 "$frame" | xargs
}

# The saved frame's pixel at X Y is the crosshair's colour, or (with "not") it is not.
expect_crosshair_pixel() {
  local r g b bright=0
  read -r r g b <<<"$(frame_pixel "$1" "$2")"
  [ "$r" -ge 200 ] && [ "$g" -ge 200 ] && [ "$b" -ge 200 ] && bright=1
  if [ "${3:-}" = "not" ]; then
    [ $bright -eq 0 ] || fail "the crosshair's colour at ($1, $2), away from its bars: $r $g $b"
  else
    [ $bright -eq 1 ] || fail "no crosshair at ($1, $2): $r $g $b"
  fi
}

# The saved frame's rectangle X Y W H as a PPM file of its own.
crop_frame() {
  local row
  printf 'P6\n%d %d\n255\n' "$3" "$4" >"$5"
  for ((row = $2; row < $2 + $4; row++)); do
    tail -c +$((${#header} + (row * 800 + $1) * 3 + 1)) "$frame" | head -c $(($3 * 3)) >>"$5"
  done
}

# The clear colour, 0.05 grey (63 in sRGB), as a picture.
clear_color="$XDG_RUNTIME_DIR/clear-colour.ppm"
{ printf 'P6\n16 16\n255\n'; for ((i = 0; i < 256; i++)); do printf '\077\077\077'; done; } >"$clear_color"

region_is_clear_color() {
  "$PICTURE_COMPARE" --region "$1" "$frame" "$clear_color" >"$XDG_RUNTIME_DIR/region.txt" 2>&1
}

start_pinned_game --run_headless --filename "$shot"
require_window_keeping_view

# From the gun on, the world is built under the loading image, and nothing else is presented before the
# robots are placed. A machine that gets that far before the display is looked at leaves it unseen.
wait_for_output "PASSES GUN"
capture_window "$XDG_RUNTIME_DIR/loading.xwd"
if output_count_above "PASSES ROBOTS" 0; then
  echo "NOTE: the loading ran by too fast to see its image"
else
  "$PICTURE_COMPARE" "$XDG_RUNTIME_DIR/loading.xwd" "$LOADING_IMAGE" >/dev/null ||
    fail "the display does not show the loading image while the world is built"
  keep_picture loading.xwd "$XDG_RUNTIME_DIR/loading.xwd"
fi
wait_for_start_screen || fail "no press-Enter image"
capture_window "$XDG_RUNTIME_DIR/start.xwd" && keep_picture start.xwd "$XDG_RUNTIME_DIR/start.xwd"
expect_equal "the set-up's lines in order" \
  "PASSES physics,PASSES pipelines,PASSES GUN,PASSES STREET,PASSES HOUSES,PASSES HOUSES,PASSES ROBOTS" \
  "$(grep -o -E 'PASSES (physics|pipelines|GUN|STREET|HOUSES|ROBOTS)' "$GAME_LOG" | paste -s -d,)"

press_until_output Return "Screenshot saved to disk" "$GAME_LOADING_LIMIT" || fail "no screenshot after Enter"
press_until_exit Escape
expect_equal "exit status" 0 "$GAME_STATUS"

if cmp -s -n ${#header} "$frame" <(printf '%s' "$header") &&
   [ "$(stat -c %s "$frame")" -eq $((${#header} + 800 * 800 * 3)) ]; then
  keep_picture first-frame.ppm "$frame"
  region_is_clear_color 0,0,400,250 ||
    fail "the sky at the top left is not the clear colour: $(cat "$XDG_RUNTIME_DIR/region.txt")"
  # The street between the carried pizza (bottom left) and the gun (bottom right), below the horizon.
  for region in 0,450,180,220 200,450,380,340 600,450,200,80; do
    region_is_clear_color "$region" && fail "no street in the region $region"
  done
  # The counter disc (radius 80 around (700, 40)) shows 5pizza.jpg over its square; this rectangle lies
  # inside the disc, and it is the given rectangle of the 256 x 256 image.
  crop_frame 640 0 120 90 "$XDG_RUNTIME_DIR/counter.ppm"
  "$PICTURE_COMPARE" --region 32,64,192,144 "$(dirname "$LOADING_IMAGE")/5pizza.jpg" "$XDG_RUNTIME_DIR/counter.ppm" \
    >"$XDG_RUNTIME_DIR/region.txt" || fail "the HUD does not show five pizzas: $(cat "$XDG_RUNTIME_DIR/region.txt")"
  # Two bars about two pixels wide through the middle, reaching 24 pixels out.
  for point in "400 400" "400 380" "400 420" "380 400" "420 400" "399 399"; do
    expect_crosshair_pixel $point
  done
  for point in "395 395" "405 405" "426 400"; do
    expect_crosshair_pixel $point not
  done
else
  fail "no 800 x 800 frame in $frame"
fi
finish
