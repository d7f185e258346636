#!/usr/bin/env bash
# The whole game against vkcube, both 800 x 800 with FIFO presentation on lavapipe in one private Xvfb, no layers:
#   bench/whole-game.sh [build dir (default build)] [frames (default 300)] [rounds (default 5)]
# Each round runs, alternating:
#   - whole_game_driver: the game's own start-up up to the press-Enter image, timed from the launch, then the
#     given number of frames of play over the whole scene through runPlayLoop (frame rate, median and longest
#     frame, CPU time of all threads per frame, where the frame goes, peak resident memory);
#   - vkcube, whose own start-up is taken out by timing two runs that differ only in their frame count;
#   - the real binary, from the launch to its "PASSES ROBOTS" line (the last line before the press-Enter image).
# Frame rates count their best round, since other work on the machine only ever slows a run down; start-up
# times their median. Last, the real binary is played for five seconds for its peak resident memory.
# Needs the targets whole_game_driver and brindlewick, vkcube (vulkan-tools) and xdotool.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ "${1:-}" != "--inside-xvfb" ]; then
  exec "$root/tests/harness/in-xvfb.sh" "${BASH_SOURCE[0]}" --inside-xvfb "$@"
fi
shift
build=$(cd "${1:-$root/build}" && pwd)
frames=${2:-300}
rounds=${3:-5}
# vkcube's rate comes from the difference of two runs, which needs enough frames to stand out of the noise
# of its start-up, whatever the game's frame count.
cubeFrames=$(( frames > 1000 ? frames : 1000 ))
driver=$build/bench/whole-game/whole_game_driver
game=$build/brindlewick
for program in "$driver" "$game" "$(command -v vkcube || echo vkcube)" "$(command -v xdotool || echo xdotool)"; do
  [ -x "$program" ] || { echo "missing $program" >&2; exit 2; }
done

# No layer for either program, so the validation layer's cost stays out of the figures.
export VK_LAYER_PATH="$XDG_RUNTIME_DIR/no-layers"
mkdir -p "$VK_LAYER_PATH"
# shellcheck source=../tests/harness/xvfb-session.sh
source "$root/tests/harness/xvfb-session.sh"
clear_sync_validation_setting

now() { date +%s.%N; }
best() { printf '%s\n' "$@" | sort -g | tail -n 1; }
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
# The number after the word $1 in the driver's lines.
field() { sed -n "s/\(^\|.* \)$1 \([0-9.]*\).*/\2/p" <<<"$2"; }

vkcube_seconds() {
  local start
  start=$(now)
  vkcube --c "$1" --width 800 --height 800 --present_mode 2 >/dev/null 2>&1
  echo "$(now) - $start" | bc -l
}

# The driver runs from the repository root like the game; the launch time goes in as CLOCK_REALTIME nanoseconds.
run_driver() {
  (cd "$root" && WHOLE_GAME_LAUNCH_NS=$(date +%s%N) exec "$driver" "$frames")
}

robots_line_seconds() {
  local log="$XDG_RUNTIME_DIR/startup.log" start pid seconds
  start=$(now)
  (cd "$root" && exec "$game") >"$log" 2>&1 &
  pid=$!
  until grep -q "PASSES ROBOTS" "$log"; do
    kill -0 "$pid" 2>/dev/null || { echo "the game ended during start-up" >&2; cat "$log" >&2; return 1; }
    sleep 0.005
  done
  seconds=$(echo "$(now) - $start" | bc -l)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$seconds"
}

hold_key() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}

# Enter on the press-Enter image and five seconds of play; prints the game's peak resident memory so far (VmHWM,
# kB), then Escape (its release closes the window) and Escape held until the end screen lets the game end.
peak_rss_of_a_run() {
  local log="$XDG_RUNTIME_DIR/game.log" pid window= waited=0
  (cd "$root" && exec "$game") >"$log" 2>&1 &
  pid=$!
  until [ -n "$window" ] && grep -q "PASSES ROBOTS" "$log"; do
    kill -0 "$pid" 2>/dev/null || { echo "the game ended during start-up" >&2; cat "$log" >&2; return 1; }
    window=$(xdotool search --onlyvisible --name Brindlewick 2>/dev/null | head -n 1 || true)
    sleep 0.1
  done
  # No window manager runs: the pointer over the window gives it the keys.
  xdotool mousemove --window "$window" 100 100
  sleep 1
  hold_key Return 0.3
  sleep 5
  sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status"
  hold_key Escape 0.3
  xdotool keydown Escape
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  xdotool keyup Escape
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Seen here with lavapipe: in a fresh Xvfb both programs present a third slower or more until vkcube has run
# once; one short vkcube run first puts both on the same footing.
vkcube_seconds 50 >/dev/null

gameRuns=() frameMedians=() frameLongest=() cpuRuns=() cubeRuns=() startups=() robotLines=() rssRuns=() lastRound=
for _ in $(seq "$rounds"); do
  out=$(run_driver)
  gameRuns+=("$(field fps "$out")")
  frameMedians+=("$(field median "$out")")
  frameLongest+=("$(field longest "$out")")
  cpuRuns+=("$(field cpu_ms_per_frame "$out")")
  startups+=("$(field press_enter_presented "$out")")
  rssRuns+=("$(field peak_rss_mb "$out")")
  lastRound=$out
  short=$(vkcube_seconds 50)
  long=$(vkcube_seconds $((50 + cubeFrames)))
  cubeRuns+=("$(echo "$cubeFrames / ($long - $short)" | bc -l)")
  robotLines+=("$(robots_line_seconds)")
done
gameRss=$(peak_rss_of_a_run)

gameFps=$(best "${gameRuns[@]}")
cubeFps=$(best "${cubeRuns[@]}")
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf 'whole game       %8.1f fps  (best of: %s)\n' "$gameFps" "$(printf '%.1f ' "${gameRuns[@]}")"
printf 'vkcube           %8.1f fps  (best of: %s)\n' "$cubeFps" "$(printf '%.0f ' "${cubeRuns[@]}")"
printf 'ratio            %8.3f (whole game / vkcube)\n' "$(echo "$gameFps / $cubeFps" | bc -l)"
printf 'frame time of play: median %.1f ms (runs: %s), longest frame %.0f ms (runs: %s)\n' \
  "$(median "${frameMedians[@]}")" "$(printf '%.1f ' "${frameMedians[@]}")" \
  "$(best "${frameLongest[@]}")" "$(printf '%.0f ' "${frameLongest[@]}")"
printf 'CPU time of all threads per frame of play: median %.1f ms (runs: %s)\n' "$(median "${cpuRuns[@]}")" \
  "$(printf '%.1f ' "${cpuRuns[@]}")"
printf 'launch to the press-Enter image presented: median %.3f s (runs: %s)\n' \
  "$(echo "$(median "${startups[@]}") / 1000" | bc -l)" "$(printf '%.0f ' "${startups[@]}")"
printf 'launch to "PASSES ROBOTS", real binary:   median %.3f s (runs: %s)\n' "$(median "${robotLines[@]}")" \
  "$(printf '%.3f ' "${robotLines[@]}")"
printf 'peak resident memory: driver %s MB (runs: %s), real binary with 5 s of play %.1f MB\n' \
  "$(best "${rssRuns[@]}")" "$(printf '%s ' "${rssRuns[@]}")" "$(echo "$gameRss / 1024" | bc -l)"
echo "last round, in-process:"
grep -E '^(startup_ms|frame_ms)' <<<"$lastRound" | sed 's/^/  /'
