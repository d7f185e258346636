#!/usr/bin/env bash
# Runs a command inside its own Xvfb display with the software Vulkan driver forced.
#   in-xvfb.sh [--validation-gate] command [args...]
# With --validation-gate the command's standard output is also scanned, and any validation
# ERROR or WARNING report makes the run fail even when the command itself succeeded.
set -uo pipefail

gate=0
if [ "${1:-}" = "--validation-gate" ]; then gate=1; shift; fi
[ $# -ge 1 ] || { echo "usage: $0 [--validation-gate] command [args...]" >&2; exit 2; }

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb-session.sh
source "$here/xvfb-session.sh"
start_xvfb_session || exit 1
trap stop_xvfb_session EXIT

if [ $gate -eq 0 ]; then
  "$@"
  exit $?
fi

log="$XDG_RUNTIME_DIR/command-output.log"
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
"$here/validation-gate.sh" "$log" || exit 1
exit $status
