#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the current display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEWICK_BUILD_TESTS=OFF
cmake --build "$root/build" -j"$(nproc)" --target brindlewick
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
No display is set. To play on a virtual display, start one and point the game at it:
  Xvfb :1 -screen 0 1280x1024x24 & export DISPLAY=:1
and then run this script again (the window then exists only on that virtual display).
MSG
  exit 1
fi
cd "$root"
exec "$root/build/brindlewick" "$@"
