#!/usr/bin/env bash
# Checks that tools/test-in-debian-root.sh leaves nothing on the machine however it ends. Three runs are
# killed with SIGKILL, as a time limit kills them: during debootstrap (with debootstrap's own mounts in the
# root), during apt in the root, and while the root's command runs. While a run goes, its mounts are in its
# own mount table only. After each kill no mount under that root is in this machine's mount table, no process
# of the run is alive, and /proc, /dev/pts and /dev/shm are mounted as before; the next run removes the root
# the kill left. While the third run still goes, a fourth runs beside it to its end: it passes and leaves the
# running one's root alone, and with it folders that only look like roots it may remove. The third run's root
# is left for the next run to remove.
#   tools/check-debian-root-cleanup.sh RELEASE
# Needs root, as the root script does.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 RELEASE" >&2; exit 2; }
release=$1
rootScript="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test-in-debian-root.sh"
if ! command -v ps >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 \
    procps >/dev/null
fi
logs=$(mktemp -d)
decoy="${TMPDIR:-/var/tmp}/brindlewick-decoy-root.$$"
rootMarker=.brindlewick-temporary-root # what the root script puts in a temporary root of its own
started=()
finish() {
  local pid
  for pid in "${started[@]}"; do kill -s KILL "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  umount "$decoy-mounted/mnt" 2>/dev/null || true
  rm -rf --one-file-system "$logs" "$decoy"-*
}
trap finish EXIT

fail() {
  echo "check-debian-root-cleanup: FAILED: $*" >&2
  exit 1
}
say() { echo "check-debian-root-cleanup: $*"; }

# Waits up to LIMIT seconds for CONDITION ARGS... to hold.
wait_for() {
  local limit=$1 what=$2 deadline=$((SECONDS + $1))
  shift 2
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "no $what within $limit s"
    sleep 0.2
  done
}

children_of() { cat "/proc/$1/task/$1/children" 2>/dev/null || true; }


# The living processes of a PID namespace (given as its /proc/PID/ns/pid link), as "pid command" lines.
processes_in() {
  local number=${1//[^0-9]/}
  ps -e -o pid=,pidns=,stat=,comm= | awk -v ns="$number" '$2 == ns && $3 !~ /^Z/ { print $1, $4 }'
}

runs_command() { processes_in "$1" | grep -q " $2\$"; }

source "$(dirname "$rootScript")/mount-table.sh"

host_special_mounts() { awk '$5 ~ /^\/(proc|dev\/pts|dev\/shm)(\/|$)/' /proc/self/mountinfo; }

root_of() { sed -n "s/^test-in-debian-root: making a $release root in \(.*\) from .*/\1/p" "$logs/$1.log"; }
has_root_line() { [ -n "$(root_of "$1")" ]; }
log_has() { grep -qF -- "$2" "$logs/$1.log"; }

start_run() {
  local name=$1
  shift
  "$rootScript" "$release" -- "$@" >"$logs/$name.log" 2>&1 &
  started+=($!)
  runPid=$!
}

# The run's first process (the first under its unshare) and its PID namespace, which must be its own.
namespace_known() {
  local unshare first
  for unshare in $(children_of "$runPid"); do
    for first in $(children_of "$unshare"); do
      runNamespace=$(readlink "/proc/$first/ns/pid" 2>/dev/null) || continue
      runFirst=$first
      [ "$runNamespace" != "$(readlink /proc/self/ns/pid)" ] ||
        fail "the run's processes are in this machine's PID namespace"
      return 0
    done
  done
  return 1
}
debootstrap_mounted() {
  runs_command "$runNamespace" debootstrap &&
    [ -n "$(mounts_under "/proc/$runFirst/mountinfo" "$(root_of "$1")")" ]
}
run_gone() { [ -z "$(processes_in "$runNamespace")" ]; }

# SIGKILL to the run's script, then the checks of what it leaves.
kill_run_and_check() {
  local name=$1 root left
  root=$(root_of "$name")
  kill -s KILL "$runPid"
  wait "$runPid" 2>/dev/null || true
  wait_for 30 "end of every process of the $name run" run_gone
  left=$(mounts_under /proc/self/mountinfo "$root")
  [ -z "$left" ] || fail "after the kill $name, mounts under $root stay on the host: $left"
  [ "$(host_special_mounts)" = "$specialMountsBefore" ] ||
    fail "after the kill $name, /proc, /dev/pts or /dev/shm differ: $(host_special_mounts)"
  [ -d "$root" ] || fail "the kill $name left no root at $root (it had no time to remove it)"
  say "killed $name: no process of the run, no mount under $root, /proc, /dev/pts and /dev/shm as before"
}

# The run NAME says it removed the root of the killed run EARLIER, and that root is gone.
check_removed() {
  local root
  root=$(root_of "$2")
  log_has "$1" "removing $root, left by an earlier run that was killed" || fail "run $1 does not say it removed $root"
  [ ! -e "$root" ] || fail "run $1 left the root of the killed run $2: $root"
  say "run $1 removed the root of the killed run $2"
}

specialMountsBefore=$(host_special_mounts)

say "run 1, killed during debootstrap"
start_run during-debootstrap true
wait_for 120 "PID namespace of run 1" namespace_known
wait_for 120 "root of run 1" has_root_line during-debootstrap
wait_for 900 "debootstrap mount in the root of run 1" debootstrap_mounted during-debootstrap
kill_run_and_check during-debootstrap

say "run 2, killed during apt in the root"
start_run during-apt true
wait_for 120 "PID namespace of run 2" namespace_known
# apt in the root first runs this hook, so that apt is still going whenever the kill comes.
wait_for 120 "root of run 2" has_root_line during-apt
aptSettings="$(root_of during-apt)/etc/apt/apt.conf.d"
wait_for 900 "apt configuration folder in the root of run 2" test -d "$aptSettings"
echo 'DPkg::Pre-Invoke {"sleep 3600";};' >"$aptSettings/00hold-apt-for-the-kill"
wait_for 900 "apt-get in run 2" runs_command "$runNamespace" apt-get
check_removed during-apt during-debootstrap
kill_run_and_check during-apt

say "run 3, killed while its command runs; run 4 beside it"
start_run during-command sleep 600
wait_for 120 "PID namespace of run 3" namespace_known
wait_for 900 "command of run 3" log_has during-command "running sleep 600"
check_removed during-command during-apt
root=$(root_of during-command)
[ -n "$(mounts_under "/proc/$runFirst/mountinfo" "$root")" ] || fail "run 3 has no mounts in its root"
[ -z "$(mounts_under /proc/self/mountinfo "$root")" ] || fail "the mounts of run 3 are in this machine's mount table"
runningPid=$runPid runningNamespace=$runNamespace
# Named as the script's temporary roots, but none of them one that a killed run left: no marker, a mount in it,
# another user's, a link to a marked folder.
mkdir "$decoy-unmarked" "$decoy-mounted" "$decoy-mounted/mnt" "$decoy-foreign" "$logs/linked"
touch "$decoy-mounted/$rootMarker" "$decoy-foreign/$rootMarker" "$logs/linked/$rootMarker"
mount -t tmpfs -o size=64k tmpfs "$decoy-mounted/mnt"
chown -R nobody "$decoy-foreign"
ln -s "$logs/linked" "$decoy-link"
start_run beside true
status=0
wait "$runPid" || status=$?
[ $status -eq 0 ] || fail "run 4, beside a running one, exited $status: $(tail -n 20 "$logs/beside.log")"
[ -d "$(root_of during-command)" ] || fail "run 4 removed the root of the run still going"
kill -0 "$runningPid" 2>/dev/null && runs_command "$runningNamespace" sleep || fail "run 3 did not go on beside run 4"
for kind in unmarked mounted foreign link; do
  [ -e "$decoy-$kind" ] || fail "run 4 removed $decoy-$kind"
done
[ -f "$logs/linked/$rootMarker" ] || fail "run 4 removed what $decoy-link points to"
log_has beside "mounts remain under $decoy-mounted" || fail "run 4 does not say why it leaves $decoy-mounted"
say "run 4 passed beside run 3 and left run 3's root alone, and the folders that only look like roots"
runPid=$runningPid runNamespace=$runningNamespace
kill_run_and_check during-command
say "passed"
