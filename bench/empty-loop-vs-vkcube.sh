#!/usr/bin/env bash
# Frame rate of the game's empty play loop against vkcube, both 800 x 800 with FIFO presentation on
# lavapipe in one private Xvfb, and the game's start-up time up to the start-screen wait.
#   bench/empty-loop-vs-vkcube.sh [build dir (default build)] [frames (default 1000)] [start-up runs (default 5)]
# Needs the targets empty_loop_driver and brindlewick, and vkcube (Debian package vulkan-tools).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ "${1:-}" != "--inside-xvfb" ]; then
  exec "$root/tests/harness/in-xvfb.sh" "${BASH_SOURCE[0]}" --inside-xvfb "$@"
fi
shift
build=$(cd "${1:-$root/build}" && pwd)
frames=${2:-1000}
startupRuns=${3:-5}
driver=$build/bench/frame-loop/empty_loop_driver
game=$build/brindlewick
for program in "$driver" "$game" "$(command -v vkcube || echo vkcube)"; do
  [ -x "$program" ] || { echo "missing $program" >&2; exit 2; }
done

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

loop=$("$driver" "$frames")
echo "$loop"
gameFps=$(sed -n 's/^loop .* fps \([0-9.]*\)$/\1/p' <<<"$loop")

short=$(vkcube_seconds 50)
long=$(vkcube_seconds $((50 + frames)))
cubeFps=$(echo "$frames / ($long - $short)" | bc -l)

printf 'empty play loop  %8.1f fps\n' "$gameFps"
printf 'vkcube           %8.1f fps\n' "$cubeFps"
printf 'ratio            %8.2f (empty loop / vkcube)\n' "$(echo "$gameFps / $cubeFps" | bc -l)"

samples=()
for _ in $(seq "$startupRuns"); do
  samples+=("$(startup_seconds)")
done
median=$(printf '%s\n' "${samples[@]}" | sort -g | sed -n "$(( (startupRuns + 1) / 2 ))p")
printf 'start-up to the start screen: median %.3f s of %d runs (%s)\n' "$median" "$startupRuns" "${samples[*]}"
