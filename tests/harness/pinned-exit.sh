#!/usr/bin/env bash
# A program under the calendar pin ends with LeakSanitizer's report and status, with and without the
# suppressions that the sanitizer runs give: the pin must not break the leak check at exit (see
# pinned-calendar.sh), which aborted or hung such a program every time.
#   pinned-exit.sh <leaking program built with AddressSanitizer> <suppressions file>
set -u
program=$1 suppressions=$2
source "$(dirname "$0")/pinned-calendar.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/pinned-exit.XXXXXX")
trap 'rm -rf "$work"' EXIT
write_pinned_launcher "$work/pinned" "2026-12-16 12:00:00" "$program" || exit 1

leakStatus=23
failures=0
for suppressionOption in "" "suppressions=$suppressions"; do
  # The report goes to standard error, not to a sanitizer run's log folder: its leaks are meant.
  ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=1" \
    LSAN_OPTIONS="exitcode=$leakStatus${suppressionOption:+:$suppressionOption}" \
    timeout 60 "$work/pinned" >"$work/output.txt" 2>&1
  status=$?
  what="with LSAN_OPTIONS '${suppressionOption:-no suppressions}'"
  if [ "$status" -ne "$leakStatus" ] || ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$work/output.txt"; then
    echo "FAIL $what: exit status $status (124: hung), expected the leak report and $leakStatus" >&2
    tail -n 20 "$work/output.txt" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
