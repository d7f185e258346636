#!/usr/bin/env bash
# Runs a command inside its own Xvfb display with the software Vulkan driver forced and synchronization
# validation on.
#   in-xvfb.sh [--validation-gate] [--without-sync-validation] command [args...]
# With --validation-gate the command's standard output is also scanned, and any validation
# ERROR or WARNING report makes the run fail even when the command itself succeeded.
# --without-sync-validation leaves synchronization validation off (the layer's other checks stay on).
set -uo pipefail

gate=0
syncValidation=1
while [ $# -ge 1 ]; do
  case $1 in
    --validation-gate) gate=1 ;;
    --without-sync-validation) syncValidation=0 ;;
    *) break ;;
  esac
  shift
done
[ $# -ge 1 ] || { echo "usage: $0 [--validation-gate] [--without-sync-validation] command [args...]" >&2; exit 2; }

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb-session.sh
source "$here/xvfb-session.sh"
start_xvfb_session || exit 1
trap stop_xvfb_session EXIT
[ $syncValidation -eq 1 ] || clear_sync_validation_setting

if [ $gate -eq 0 ]; then
  "$@"
  exit $?
fi

log="$XDG_RUNTIME_DIR/command-output.log"
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
"$here/validation-gate.sh" "$log" || exit 1
exit $status
