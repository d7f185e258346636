# Sourced by the Debian-root scripts.
# mounts_under TABLE FOLDER: the mount points in a mount table (/proc/PID/mountinfo) at the folder or below it,
# one a line. The table is read whole, each mount point decoded from the kernel's octal escapes and compared
# as a string.
mounts_under() {
  local table=$1 folder=$2 target
  while read -r _ _ _ _ target _; do
    target=$(printf '%b' "$target")
    if [ "$target" = "$folder" ] || [[ "$target" == "$folder"/* ]]; then printf '%s\n' "$target"; fi
  done <"$table"
}
