#!/usr/bin/env bash
# Runs the README's test command on another Debian release, as a new user meets it there: a minimal root
# made with debootstrap from the mirror of this machine's own apt sources, only git and ca-certificates
# added by hand, and a fresh clone of this repository's HEAD inside it.
#   tools/test-in-debian-root.sh RELEASE [ROOT_DIR] [-- COMMAND...]
# RELEASE is a Debian suite or codename (trixie, testing, ...). Without ROOT_DIR the root is made in a
# temporary folder and removed afterwards; a ROOT_DIR that already holds a root is used again as it is.
# COMMAND runs in the clone instead of tools/test.sh. Needs root (debootstrap, mount, chroot).
#
# The run lives in a mount namespace and a PID namespace of its own. Its mounts are never in the host's
# mount table and end with it, and no process it starts outlives it, however it ends: a kill of this
# script, SIGKILL included, ends every process of the run at once. A temporary root that such a kill leaves
# behind is removed by the next run.
set -euo pipefail

arguments=("$@")
usage() { echo "usage: $0 RELEASE [ROOT_DIR] [-- COMMAND...]" >&2; exit 2; }
[ $# -ge 1 ] || usage
release=$1
shift
rootDir=""
if [ $# -ge 1 ] && [ "$1" != "--" ]; then rootDir=$1; shift; fi
command=(tools/test.sh)
if [ $# -ge 1 ]; then
  [ "$1" = "--" ] || usage
  shift
  [ $# -ge 1 ] && command=("$@")
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "test-in-debian-root: run this as root (debootstrap, mount and chroot need it)" >&2
  exit 1
fi

if [ -z "${BRINDLEWICK_ROOT_RUN_NAMESPACES:-}" ]; then
  # The namespaces' first process runs the rest of this script. setpriv ties unshare to this process, and
  # unshare ties that first process to itself (--kill-child); when the first process of a PID namespace
  # ends, the kernel kills every other process in it.
  BRINDLEWICK_ROOT_RUN_NAMESPACES=1 setpriv --pdeathsig KILL -- \
    unshare --mount --propagation private --pid --fork --kill-child --mount-proc -- \
    "$BASH" "${BASH_SOURCE[0]}" "${arguments[@]}" &
  run=$!
  # unshare holds INT and TERM off while it waits, and the first process, started in the background, ignores
  # INT; a TERM to the first process ends the run cleanly.
  end_run() {
    local first
    first=$(cat "/proc/$run/task/$run/children" 2>/dev/null || true)
    if [ -n "$first" ]; then kill -s TERM $first 2>/dev/null || true; else kill -s KILL "$run" 2>/dev/null || true; fi
  }
  interrupted=""
  trap 'end_run' TERM
  trap 'interrupted=130; end_run' INT
  while :; do
    status=0
    wait "$run" || status=$?
    kill -0 "$run" 2>/dev/null || exit "${interrupted:-$status}"
  done
fi
unset BRINDLEWICK_ROOT_RUN_NAMESPACES

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
temporaryFolder=${TMPDIR:-/var/tmp}
# Marks a temporary root as one of this script's making. A run holds a lock on its root's folder while it
# lasts, so a root whose marker stands and whose lock is free was left by a run that was killed.
rootMarker=.brindlewick-temporary-root

source "$repo/tools/mount-table.sh"
# True when anything is mounted at the folder or below it in this namespace.
has_mount_under() { [ -n "$(mounts_under /proc/self/mountinfo "$1")" ]; }

# Removes the temporary roots of earlier runs that were killed. A root is removed only when it is a folder
# of this user's, not a link, with the marker in it, no run holds its lock, and nothing is mounted in it.
remove_roots_of_killed_runs() {
  local candidate lock
  for candidate in "$temporaryFolder"/brindlewick-*-root.*; do
    [ -d "$candidate" ] && [ ! -L "$candidate" ] && [ -O "$candidate" ] || continue
    [ -f "$candidate/$rootMarker" ] && [ ! -L "$candidate/$rootMarker" ] || continue
    exec {lock}<"$candidate" || continue
    if flock -n "$lock" && [ -f "$candidate/$rootMarker" ]; then
      if has_mount_under "$candidate"; then
        echo "test-in-debian-root: mounts remain under $candidate, left by an earlier run; left in place" >&2
      else
        echo "test-in-debian-root: removing $candidate, left by an earlier run that was killed"
        rm -rf --one-file-system "$candidate"
      fi
    fi
    exec {lock}<&-
  done
}

# The first Debian archive of the machine's own apt sources, in either format.
apt_mirror() {
  local files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  local file
  for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    sed -n -e 's/^deb \(\[[^]]*\] \)\{0,1\}\([a-z]*:\/\/[^ ]*\/debian\/\{0,1\}\) .*/\2/p' \
      -e 's/^URIs: *\([a-z]*:\/\/[^ ]*\/debian\/\{0,1\}\)$/\1/p' "$file"
  done | head -n 1
}
mirror=$(apt_mirror)
[ -n "$mirror" ] || { echo "test-in-debian-root: no Debian archive in this machine's apt sources" >&2; exit 1; }

if ! command -v debootstrap >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 \
    debootstrap >/dev/null
fi

remove_roots_of_killed_runs

temporary=0
if [ -z "$rootDir" ]; then
  rootDir=$(mktemp -d "$temporaryFolder/brindlewick-$release-root.XXXXXX")
  chmod 755 "$rootDir" # the root's own users (apt's _apt) must reach into it
  temporary=1
fi
mkdir -p "$rootDir"
rootDir=$(cd "$rootDir" && pwd)
source="$rootDir/mnt/brindlewick-source"

exec {rootLock}<"$rootDir"
flock -n "$rootLock" || { echo "test-in-debian-root: another run is using $rootDir" >&2; exit 1; }
if [ $temporary -eq 1 ]; then
  echo "made by tools/test-in-debian-root.sh for one run" >"$rootDir/$rootMarker"
else
  rm -f "$rootDir/$rootMarker" # a ROOT_DIR given by name is the user's to keep
fi

cleanup() {
  local status=$?
  trap '' TERM
  # The namespaces' first process ends whatever the run left going before the root is unmounted.
  if [ $$ -eq 1 ]; then
    { kill -s KILL -1 && wait; } 2>/dev/null || true
  fi
  if has_mount_under "$rootDir"; then
    umount -R "$rootDir" 2>/dev/null || umount -R -l "$rootDir" || status=1
  fi
  if [ $temporary -eq 1 ]; then
    if has_mount_under "$rootDir"; then
      echo "test-in-debian-root: mounts remain under $rootDir; left in place" >&2
      status=1
    else
      rm -rf --one-file-system "$rootDir"
    fi
  fi
  exit $status
}
trap cleanup EXIT
trap 'exit 143' TERM
# A long step runs in the background, keeping this script's standard input, and is waited for: a trap runs
# only once the foreground command ends, and waiting lets TERM end the run at once.
step() {
  "$@" <&0 &
  wait $!
}

if [ ! -x "$rootDir/usr/bin/apt-get" ]; then
  # An older debootstrap has no script for the newest releases; sid's makes them.
  script=()
  [ -e "/usr/share/debootstrap/scripts/$release" ] || script=(/usr/share/debootstrap/scripts/sid)
  echo "test-in-debian-root: making a $release root in $rootDir from $mirror"
  log="$rootDir/.brindlewick-debootstrap.log"
  # debootstrap hands the path of its package lists to grep unquoted, and in a root whose path holds a space
  # it leaves out every library. It gets the root as this script's open folder, a path without spaces.
  step debootstrap --variant=minbase "$release" "/proc/$$/fd/$rootLock" "$mirror" "${script[@]}" >"$log" 2>&1 ||
    { tail -n 20 "$log" >&2; exit 1; }
  rm -f "$log"
fi
# A moving release's Release file may be older than its validity allows.
echo 'Acquire::Check-Valid-Until "false";' >"$rootDir/etc/apt/apt.conf.d/99brindlewick-no-valid-until"
cp /etc/resolv.conf "$rootDir/etc/resolv.conf"

# The root bound onto itself is a mount point, as "/" is on a running system (the tests make their own
# mounts private from "/" down), and one recursive unmount ends every mount in it.
mount --bind "$rootDir" "$rootDir"
bind() {
  mkdir -p "$rootDir$2"
  mount --rbind "$1" "$rootDir$2"
}
bind /proc /proc
bind /sys /sys
bind /dev /dev
bind "$repo" /mnt/brindlewick-source
mount -o remount,bind,ro "$source"

inRoot() {
  step chroot "$rootDir" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
inRoot sh -c 'DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git ca-certificates >/dev/null'
inRoot sh -c '. /etc/os-release; echo "test-in-debian-root: $PRETTY_NAME"'

# The clone's path holds spaces, as a user's folder may, so that the scripts' quoting is tried too.
clone="/root/my games/brindlewick 1"
inRoot rm -rf "$clone"
inRoot git -c safe.directory='*' clone -q /mnt/brindlewick-source "$clone"
echo "test-in-debian-root: running ${command[*]} in $clone at $(inRoot git -C "$clone" log -1 --format=%h)"
inRoot sh -c 'cd "$1" && shift && exec "$@"' sh "$clone" "${command[@]}"
