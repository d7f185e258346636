#!/usr/bin/env bash
# Damaged files and special files in the place of the game's files, one real run per case on a project copy
# of its own and a display of its own. Each case must end with its exit status and the line that names the
# file, print no validation report, hang nowhere (only the driver's limits, far above any run, end a hang)
# and leave nothing half-written: no temporary screenshot file, and a screenshot that is either the earlier
# file or a whole frame.
#   damaged-files.sh <brindlewick binary> <repository root>
# DAMAGED_FILES_JOBS cases run side by side (3 unless set); with DAMAGED_FILES_MATCH only the cases whose
# line matches that extended regular expression run; with E2E_PICTURES each case's screenshot is kept there.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../harness/game-driver.sh"
source "$here/../harness/xvfb-session.sh"
source "$here/expect.sh"
source "$here/project-copy.sh"

# One case a line: path in the project copy | damage | exit status | text of a line the output must hold.
# In the text, @PROJECT@ stands for the project copy's absolute path. The damages:
#   fifo, folder, missing, empty  the path becomes a FIFO, a folder, nothing, an empty file
#   truncated, random             the file's first half; as many (seeded) random bytes as it had
#   padded:MARKER                 a JPEG with one stray 0x00 after its first segment of that marker (hex): after
#                                 APP0 (E0) decoders pass over it, after the frame header (C0) stb does not
#   symlink-loop                  a link to itself
#   long-line                     after the file's first line, a title line of 10,000 bytes repeating "height=300"
#   killed                        an earlier screenshot stands there, and the run is ended with SIGTERM
#                                 as soon as the screenshot begins (status 143); the earlier file or the
#                                 whole new one stands after it, whichever the kill left
#   workdir                       the game runs from this folder of the copy instead of its top
#   sed:EXPR                      the file edited by sed's EXPR (a text without "|")
#   spirv-of:NAME                 the SPIR-V of the shader NAME beside the file, written over it
#   KIND@f5                       the damage comes once play runs; then F5 rebuilds the pipelines
# Runs other than @f5 are headless with "--filename shot": Enter is held until the first frame is saved (as
# shot.ppm in the folder the game runs from) or the run ends, then Escape until it ends.
cases=$(cat <<'TABLE'
assets/settings/window.ini          | fifo         | 0   | ERROR: Failed to load 'assets/settings/window.ini'. Using default values instead.
assets/settings/renderer_standard.ini | folder     | 0   | ERROR: Failed to load 'assets/settings/renderer_standard.ini'. Using default values instead.
assets/settings/window.ini          | long-line    | 0   | Screenshot saved to disk
assets/settings/renderer_standard.ini | random     | 0   | Screenshot saved to disk
assets/textures/KR51BaseColor.dds   | fifo         | 1   | ERROR:   Could not find texture file: assets/textures/KR51BaseColor.dds
assets/textures/rocks_Normal.dds    | symlink-loop | 1   | ERROR:   Could not find texture file: assets/textures/rocks_Normal.dds
shot.ppm                            | fifo         | 0   | ERROR:   Couldn't write the screenshot to file[shot.ppm]: something other than a regular file is in its place
shot.ppm                            | killed       | 143 | (in Utils/ScreenshotPpm.cpp at line #
assets/shaders_vk/normal.frag       | missing@f5   | 0   | ERROR:   Unable to load file[@PROJECT@/assets/shaders_vk/normal.frag].
assets/shaders_vk/normal.frag       | fifo@f5      | 0   | ERROR:   Unable to load file[@PROJECT@/assets/shaders_vk/normal.frag].
assets/shaders_vk/normal.frag       | sed:s/binding = 4)/binding = 7)/ | 1 | ERROR:   The shader[@PROJECT@/assets/shaders_vk/normal.frag] reads binding 7, which the pipeline's layout does not have (its bindings: 0, 1, 2, 3, 4).
assets/shaders_vk/normal.frag       | sed:s/location = 4) in/location = 5) in/@f5 | 0 | ERROR:   The fragment shader[@PROJECT@/assets/shaders_vk/normal.frag] reads input location 5 (vec3), which the vertex shader[@PROJECT@/assets/shaders_vk/normal.vert] does not write.
assets/shaders_vk/vertShadow.spv    | fifo         | 1   | ERROR:   Failed to open file assets/shaders_vk/vertShadow.spv
assets/shaders_vk/vertShadow.spv    | truncated    | 1   | ERROR:   The SPIR-V file assets/shaders_vk/vertShadow.spv is not valid SPIR-V for Vulkan 1.1:
assets/shaders_vk/vertShadow.spv    | spirv-of:hud.frag | 1 | ERROR:   The SPIR-V file assets/shaders_vk/vertShadow.spv holds no vertex shader with the entry point "main" (it holds a fragment shader named "main").
assets/meshes/UFO.obj               | fifo         | 1   | ERROR:   Failed to load ufo.obj
assets/meshes/UFO.obj               | sed:/^f /d   | 1   | Failed to load/parse .obj file: the file @PROJECT@/assets/meshes/UFO.obj holds no faces
assets/meshes/rocks.obj             | truncated    | 1   | ERROR:   Failed to load rock.obj
assets/meshes/pizza.obj             | sed:0,/^v /s/^v [^ ]*/v nan/ | 1 | ERROR:   Failed to load pizza.obj
assets/meshes/Cottage_FREE.mtl      | fifo         | 1   | Failed to load/parse .obj file: the material file @PROJECT@/assets/meshes/Cottage_FREE.mtl does not exist or is not a regular file
assets/meshes/rocks.mtl             | sed:s/^map_Kd .*/map_Kd no-such.dds/ | 1 | ERROR:   Could not find texture file: assets/textures/no-such.dds
assets/textures/screen1.png         | fifo         | 1   | ERROR:   failed to load texture image! The file assets/textures/screen1.png does not exist or is not a regular file
assets/textures/brickwall.jpg       | truncated    | 1   | ERROR:   failed to load texture image! The file assets/textures/brickwall.jpg is not a JPG or PNG image that can be decoded
assets/textures/brickwall.jpg       | padded:E0    | 0   | Screenshot saved to disk
assets/textures/brickwall.jpg       | padded:C0    | 1   | ERROR:   failed to load texture image! The file assets/textures/brickwall.jpg is not a JPG or PNG image that can be decoded (its JPEG data has no marker where one must stand)
assets/textures/5pizza.jpg          | random       | 1   | ERROR:   failed to load texture image! The file assets/textures/5pizza.jpg is not a JPG or PNG image that can be decoded
build                               | workdir      | 1   | ERROR:   The game runs from the repository root @PROJECT@, where it opens its meshes, images and shaders, but it was started in @PROJECT@/build
TABLE
)
SCREENSHOT_LINES=("Screenshot saved to disk" "Couldn't write the screenshot")
FRAME_HEADER=$'P6\n800\n800\n255\n'
FRAME_SIZE=$((${#FRAME_HEADER} + 800 * 800 * 3))
EARLIER_SCREENSHOT=$'P6\n1\n1\n255\nold'

damage() {
  local kind=$1 path=$2 size
  case $kind in
    fifo) rm -rf "$path" && mkfifo "$path" ;;
    folder) rm -rf "$path" && mkdir "$path" ;;
    missing) rm -rf "$path" ;;
    empty) : >"$path" ;;
    truncated) size=$(stat -c %s "$path") && truncate -s $((size / 2)) "$path" ;;
    random)
      size=$(stat -c %s "$path")
      perl -e 'srand(20); print map { chr(int(rand(256))) } 1 .. $ARGV[0]' "$size" >"$path" ;;
    # From SOI on, each segment is its marker and a length field that counts itself.
    padded:*)
      MARKER=${kind#padded:} perl -0777 -pi -e 'my ($at, $m) = (2, hex $ENV{MARKER});
        $at += 2 + unpack("n", substr($_, $at + 2, 2)) while $at + 4 <= length && ord(substr($_, $at + 1, 1)) != $m;
        die "no segment $ENV{MARKER}\n" if $at + 4 > length;
        substr($_, $at + 2 + unpack("n", substr($_, $at + 2, 2)), 0, "\0")' "$path" ;;
    symlink-loop) rm -rf "$path" && ln -s "$(basename "$path")" "$path" ;;
    long-line)
      { head -n 1 "$path"; printf 'title='; printf 'height=300%.0s' {1..1000}; echo; tail -n +2 "$path"; } >"$path.long" &&
        mv "$path.long" "$path" ;;
    killed) printf '%s' "$EARLIER_SCREENSHOT" >"$path" ;;
    workdir) [ -d "$path" ] ;;
    sed:*) sed -i -e "${kind#sed:}" "$path" ;;
    spirv-of:*)
      glslangValidator -V --target-env vulkan1.1 -o "$path" "$(dirname "$path")/${kind#spirv-of:}" >/dev/null ;;
    *) echo "no damage called '$kind'" >&2; return 1 ;;
  esac
}

window_or_end() {
  game_ended || find_game_window
}

first_frame_or_end() {
  game_ended || output_count_above "${SCREENSHOT_LINES[0]}" 0 || output_count_above "${SCREENSHOT_LINES[1]}" 0
}

screenshot_begun_or_end() {
  game_ended || output_count_above "(in Utils/ScreenshotPpm.cpp" 0
}

line_or_end() {
  game_ended || output_count_above "$1" 0
}

# Puts the pointer over the window once it is there; false when the run ended without one.
pointer_over_window() {
  wait_until "$GAME_START_LIMIT" "the game window or the end of the run" window_or_end || return 1
  find_game_window || return 1
  xdotool mousemove --window "$GAME_WINDOW" 100 100
}

headless_run() {
  start_game --run_headless --filename shot
  if pointer_over_window; then
    hold_key_until Return "$GAME_LOADING_LIMIT" "the first frame of play or the end of the run" first_frame_or_end
  fi
  game_ended || press_until_exit Escape
  wait_for_exit
}

killed_run() {
  start_game --run_headless --filename shot
  if pointer_over_window; then
    hold_key_until Return "$GAME_LOADING_LIMIT" "the screenshot or the end of the run" screenshot_begun_or_end
  fi
  kill -TERM "$GAME_PID" 2>/dev/null
  wait_for_exit
}

reload_run() {
  local kind=$1 path=$2 line=$3
  start_game
  require_window
  start_play || fail "Enter did not start the play"
  damage "$kind" "$path" || fail "no damage '$kind'"
  tap_key F5
  wait_until "$GAME_REACTION_LIMIT" "'$line' or the end of the run after F5" line_or_end "$line"
  game_ended || quit_from_play
  wait_for_exit
}

# Nothing half-written in the folder the game ran from.
expect_whole_screenshot() {
  local what=$1 folder=$2 leftovers
  leftovers=$(find "$folder" -name '.shot.ppm.*')
  [ -z "$leftovers" ] || fail "$what: temporary files left: $leftovers"
  [ -f "$folder/shot.ppm" ] && [ ! -L "$folder/shot.ppm" ] || return 0
  if [ "$(cat "$folder/shot.ppm")" = "$EARLIER_SCREENSHOT" ]; then
    echo "NOTE: $what: the earlier screenshot stands"
    return 0
  fi
  if [ "$(stat -c %s "$folder/shot.ppm")" -ne "$FRAME_SIZE" ] ||
     ! cmp -s -n ${#FRAME_HEADER} "$folder/shot.ppm" <(printf '%s' "$FRAME_HEADER"); then
    fail "$what: shot.ppm is neither the earlier file nor a whole 800 x 800 frame"
  elif [ -n "${E2E_PICTURES:-}" ]; then
    cp "$folder/shot.ppm" "$E2E_PICTURES/damaged-files-$CASE_NUMBER.ppm"
  fi
}

# One case on its own display and project copy; its status is the case's verdict.
run_case() {
  local target=$1 kind=$2 status=$3 line=$4 what="$1 ($2)"
  start_xvfb_session || exit 1
  trap stop_xvfb_session EXIT
  make_project_copy "$BINARY" "$SOURCE_ROOT"
  line=${line//@PROJECT@/$PROJECT_COPY}
  local path="$PROJECT_COPY/$target"
  case $kind in
    *@f5) reload_run "${kind%@f5}" "$path" "$line" ;;
    *)
      damage "$kind" "$path" || { fail "$what: no damage '$kind'"; finish; }
      [ "$kind" = workdir ] && REPO_ROOT=$path
      if [ "$kind" = killed ]; then killed_run; else headless_run; fi ;;
  esac
  expect_equal "$what: exit status" "$status" "$GAME_STATUS"
  expect_line "$what" "$line" "$GAME_LOG"
  expect_whole_screenshot "$what" "$REPO_ROOT"
  finish
}

trim() {
  local text=$1
  text=${text#"${text%%[![:space:]]*}"}
  printf '%s' "${text%"${text##*[![:space:]]}"}"
}

BINARY=$1 SOURCE_ROOT=$2
results=$(mktemp -d "${TMPDIR:-/tmp}/damaged-files.XXXXXX")
trap 'rm -rf "$results"' EXIT
count=0
while IFS='|' read -r target kind status line; do
  [[ "$target|$kind|$status|$line" =~ ${DAMAGED_FILES_MATCH:-.} ]] || continue
  count=$((count + 1))
  printf '%s | %s | %s | %s' "$(trim "$target")" "$(trim "$kind")" "$(trim "$status")" "$(trim "$line")" \
    >"$results/$count.case"
  while [ "$(jobs -r | wc -l)" -ge "${DAMAGED_FILES_JOBS:-3}" ]; do wait -n; done
  {
    (CASE_NUMBER=$count run_case "$(trim "$target")" "$(trim "$kind")" "$(trim "$status")" "$(trim "$line")") >"$results/$count.log" 2>&1
    echo $? >"$results/$count.status"
  } &
done <<<"$cases"
wait

failed=0
for ((n = 1; n <= count; n++)); do
  if [ "$(cat "$results/$n.status" 2>/dev/null)" = 0 ]; then
    echo "passed: $(cat "$results/$n.case")"
    grep '^NOTE: ' "$results/$n.log"
  else
    failed=$((failed + 1))
    echo "=== FAILED: $(cat "$results/$n.case")"
    cat "$results/$n.log"
  fi
done
echo "$((count - failed)) of $count cases passed"
[ "$failed" -eq 0 ]
