# Sourced by the scripts that run a program with its calendar clock frozen by libfaketime: the game seeds its
# random trees and rocks with the calendar time, so a frozen time puts them where they stood before. The
# monotonic clock, which times the frames, runs on.
#   write_pinned_launcher LAUNCHER TIME PROGRAM   writes LAUNCHER, an executable script that runs PROGRAM with
#                                                 its arguments at the calendar TIME (UTC), frozen
#
# The file times are left as they are (NO_FAKE_STAT). libfaketime's destructor closes the semaphore that its
# stat wrappers lock but keeps using it: every stat, lstat or fstat after it waits on memory that is no longer
# the semaphore, and the process aborts ("The futex facility returned an unexpected error code.") or hangs.
# LeakSanitizer's check at exit comes after that destructor and lstat()s the libraries of the leaks' stacks.
# Without the faked file times the wrappers take no lock. Nothing the game runs reads a file's times.

FAKETIME_LIBRARY=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1

write_pinned_launcher() {
  local launcher=$1 time=$2 program=$3
  [ -r "$FAKETIME_LIBRARY" ] || { echo "no $FAKETIME_LIBRARY: tools/install-deps.sh installs faketime" >&2; return 1; }
  cat >"$launcher" <<EOF
#!/bin/sh
export TZ=UTC FAKETIME="$time" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1
# After the libraries preloaded already (those of a sanitizer run).
export LD_PRELOAD="\${LD_PRELOAD:+\$LD_PRELOAD:}$FAKETIME_LIBRARY"
exec "$program" "\$@"
EOF
  chmod +x "$launcher"
}
