#!/usr/bin/env bash
# A picture of the street with the view turned, to set the look of two builds side by side:
#   bench/turned-view.sh <picture.xwd> [build dir (default build)] [yaw in degrees (default 60)]
# Runs the whole-game driver's yaw sweep in a private Xvfb with the calendar frozen like the end-to-end
# scripts do, so that the random trees and rocks stand where they stood in the other build. The sweep turns
# by the whole yaw in one step, right after the driver's warm-up frames, so that the world has moved on by
# about the same between a fast and a slow build. As soon as the driver reports the turned frame it is
# stopped, its window is saved, and it goes on to its end.
# Needs the target whole_game_driver, xdotool, xwd and libfaketime.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ "${1:-}" != "--inside-xvfb" ]; then
  exec "$root/tests/harness/in-xvfb.sh" "${BASH_SOURCE[0]}" --inside-xvfb "$@"
fi
shift
[ $# -ge 1 ] || { echo "usage: $0 <picture.xwd> [build dir] [yaw in degrees]" >&2; exit 2; }
picture=$(realpath -m "$1")
build=$(cd "${2:-$root/build}" && pwd)
yaw=${3:-60}
driver=$build/bench/whole-game/whole_game_driver
source "$root/tests/harness/pinned-calendar.sh"
for program in "$driver" "$(command -v xdotool || echo xdotool)" "$(command -v xwd || echo xwd)"; do
  [ -x "$program" ] || { echo "missing $program" >&2; exit 2; }
done
pinnedDriver="$XDG_RUNTIME_DIR/driver-at-pinned-time"
write_pinned_launcher "$pinnedDriver" "2026-12-16 12:00:00" "$driver" || exit 2

fifo="$XDG_RUNTIME_DIR/driver-lines"
mkfifo "$fifo"
(cd "$root" && exec "$pinnedDriver" 5 "$yaw") >"$fifo" &
pid=$!

captured=0
while read -r word _ shown _; do
  [ "$word" = view_ms ] && [ "$captured" -eq 0 ] || continue
  if [ "$(echo "$shown >= $yaw" | bc)" -eq 1 ]; then
    kill -STOP "$pid"
    window=$(xdotool search --onlyvisible --name Brindlewick | head -n 1)
    xwd -silent -id "$window" -out "$picture"
    kill -CONT "$pid"
    captured=1
    echo "saved the view turned by $shown degrees in $picture"
  fi
done <"$fifo"
wait "$pid"
[ "$captured" -eq 1 ] || { echo "the driver ended before the view was turned by $yaw degrees" >&2; exit 1; }
