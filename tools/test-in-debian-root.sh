#!/usr/bin/env bash
# Runs the README's test command on another Debian release, as a new user meets it there: a minimal root
# made with debootstrap from the mirror of this machine's own apt sources, only git and ca-certificates
# added by hand, and a fresh clone of this repository's HEAD inside it.
#   tools/test-in-debian-root.sh RELEASE [ROOT_DIR] [-- COMMAND...]
# RELEASE is a Debian suite or codename (trixie, testing, ...). Without ROOT_DIR the root is made in a
# temporary folder and removed afterwards; a ROOT_DIR that already holds a root is used again as it is.
# COMMAND runs in the clone instead of tools/test.sh. Needs root (debootstrap, mount, chroot).
set -euo pipefail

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
[ "$(id -u)" -eq 0 ] || { echo "test-in-debian-root: run this as root (debootstrap, mount and chroot need it)" >&2; exit 1; }

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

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
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

temporary=0
if [ -z "$rootDir" ]; then
  rootDir=$(mktemp -d "${TMPDIR:-/var/tmp}/brindlewick-$release-root.XXXXXX")
  chmod 755 "$rootDir" # the root's own users (apt's _apt) must reach into it
  temporary=1
fi
mkdir -p "$rootDir"
rootDir=$(cd "$rootDir" && pwd)
source="$rootDir/mnt/brindlewick-source"

mounted=()
cleanup() {
  local status=$?
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" || status=1
  done
  if [ $temporary -eq 1 ]; then
    # Never remove a root that still has something mounted in it.
    if findmnt -rn -o TARGET | grep -q "^$rootDir/"; then
      echo "test-in-debian-root: mounts remain under $rootDir; left in place" >&2
      status=1
    else
      rm -rf --one-file-system "$rootDir"
    fi
  fi
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ ! -x "$rootDir/usr/bin/apt-get" ]; then
  # An older debootstrap has no script for the newest releases; sid's makes them.
  script=()
  [ -e "/usr/share/debootstrap/scripts/$release" ] || script=(/usr/share/debootstrap/scripts/sid)
  echo "test-in-debian-root: making a $release root in $rootDir from $mirror"
  debootstrap --variant=minbase "$release" "$rootDir" "$mirror" "${script[@]}" >"$rootDir.debootstrap.log" 2>&1 ||
    { tail -n 20 "$rootDir.debootstrap.log" >&2; exit 1; }
  rm -f "$rootDir.debootstrap.log"
fi
# A moving release's Release file may be older than its validity allows.
echo 'Acquire::Check-Valid-Until "false";' >"$rootDir/etc/apt/apt.conf.d/99brindlewick-no-valid-until"
cp /etc/resolv.conf "$rootDir/etc/resolv.conf"

bind() {
  local target="$rootDir$2"
  mkdir -p "$target"
  mount --rbind "$1" "$target"
  mounted+=("$target")
  mount --make-rslave "$target"
}
bind /proc /proc
bind /sys /sys
bind /dev /dev
bind "$repo" /mnt/brindlewick-source
mount -o remount,bind,ro "$source"

inRoot() {
  chroot "$rootDir" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
inRoot sh -c 'DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git ca-certificates >/dev/null'
inRoot sh -c '. /etc/os-release; echo "test-in-debian-root: $PRETTY_NAME"'

clone=/root/brindlewick
inRoot rm -rf "$clone"
inRoot git -c safe.directory='*' clone -q /mnt/brindlewick-source "$clone"
echo "test-in-debian-root: running ${command[*]} in $clone at $(inRoot git -C "$clone" log -1 --format=%h)"
inRoot sh -c 'cd "$1" && shift && exec "$@"' sh "$clone" "${command[@]}"
