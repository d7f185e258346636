#!/usr/bin/env bash
# Frame rate of the game's empty play loop against vkcube, both 800 x 800 with FIFO presentation on
# lavapipe in one private Xvfb, and the game's start-up time up to the start-screen wait.
#   bench/empty-loop-vs-vkcube.sh [build dir (default build)] [frames (default 1000)] [rounds (default 5)]
# Each round runs both programs once, alternating; the best round of each counts, since other work on the
# machine only ever slows a run down.
# Needs the targets empty_loop_driver and brindlewick, and vkcube (Debian package vulkan-tools).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ "${1:-}" != "--inside-xvfb" ]; then
  exec "$root/tests/harness/in-xvfb.sh" "${BASH_SOURCE[0]}" --inside-xvfb "$@"
fi
shift
build=$(cd "${1:-$root/build}" && pwd)
frames=${2:-1000}
rounds=${3:-5}
driver=$build/bench/frame-loop/empty_loop_driver
game=$build/brindlewick
for program in "$driver" "$game" "$(command -v vkcube || echo vkcube)"; do
  [ -x "$program" ] || { echo "missing $program" >&2; exit 2; }
done

# vkcube loads no layer; neither does the game here, so the validation layer's cost stays out of the figures.
export VK_LAYER_PATH="$XDG_RUNTIME_DIR/no-layers"
mkdir -p "$VK_LAYER_PATH"
# shellcheck source=../tests/harness/xvfb-session.sh
source "$root/tests/harness/xvfb-session.sh"
clear_sync_validation_setting

now() { date +%s.%N; }

# vkcube's own start-up is taken out by timing two runs that differ only in their frame count.
vkcube_seconds() {
  local start
  start=$(now)
  vkcube --c "$1" --width 800 --height 800 --present_mode 2 >/dev/null 2>&1
  echo "$(now) - $start" | bc -l
}

# From starting the real binary to its "PASSES pipelines" line: bring-up, framework start and pipeline
# compiles; the start-screen wait follows right after the shared render objects.
startup_seconds() {
  local log="$XDG_RUNTIME_DIR/startup.log" start pid
  start=$(now)
  (cd "$root" && exec "$game") >"$log" 2>&1 &
  pid=$!
  until grep -q "PASSES pipelines" "$log"; do
    kill -0 "$pid" 2>/dev/null || { echo "the game ended during start-up" >&2; cat "$log" >&2; return 1; }
    sleep 0.005
  done
  local seconds
  seconds=$(echo "$(now) - $start" | bc -l)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$seconds"
}

best() { printf '%s\n' "$@" | sort -g | tail -n 1; }
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }

# Seen here with lavapipe: in a fresh Xvfb both programs present a third slower or more until vkcube has run
# once; one short vkcube run first puts both on the same footing.
vkcube_seconds 50 >/dev/null

gameRuns=() cubeRuns=() startups=() startupLine=
for _ in $(seq "$rounds"); do
  loop=$("$driver" "$frames")
  gameRuns+=("$(sed -n 's/^loop .* fps \([0-9.]*\)$/\1/p' <<<"$loop")")
  startupLine=$(grep '^startup_ms' <<<"$loop")
  short=$(vkcube_seconds 50)
  long=$(vkcube_seconds $((50 + frames)))
  cubeRuns+=("$(echo "$frames / ($long - $short)" | bc -l)")
  startups+=("$(startup_seconds)")
done

gameFps=$(best "${gameRuns[@]}")
cubeFps=$(best "${cubeRuns[@]}")
printf 'empty play loop  %8.1f fps  (best of: %s)\n' "$gameFps" "$(printf '%.0f ' "${gameRuns[@]}")"
printf 'vkcube           %8.1f fps  (best of: %s)\n' "$cubeFps" "$(printf '%.0f ' "${cubeRuns[@]}")"
printf 'ratio            %8.2f (empty loop / vkcube)\n' "$(echo "$gameFps / $cubeFps" | bc -l)"
printf 'start-up to the start screen: median %.3f s (runs: %s)\n' "$(median "${startups[@]}")" \
  "$(printf '%.3f ' "${startups[@]}")"
echo "in-process phases of the last round, ms: ${startupLine#startup_ms }"
