#!/usr/bin/env bash
# A program under the calendar pin ends with LeakSanitizer's report and status, with and without the
# suppressions that the sanitizer runs give: the pin must not break the leak check at exit (see
# pinned-calendar.sh), which aborted or hung such a program every time. The launcher and the suppressions
# stand in a folder whose name holds a space, a comma and a colon, as a clone's path may, each of which
# ends an unquoted sanitizer option's value.
#   pinned-exit.sh <leaking program built with AddressSanitizer> <suppressions file>
set -u
program=$1 suppressions=$2
here=$(dirname "$0")
source "$here/pinned-calendar.sh"
source "$here/../../tools/sanitizers/option-value.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/pinned-exit.XXXXXX")
trap 'rm -rf "$work"' EXIT
folder="$work/my games, bw:1"
mkdir "$folder"
cp "$suppressions" "$folder/leaks.supp"
write_pinned_launcher "$folder/pinned" "2026-12-16 12:00:00" "$program" || exit 1

leakStatus=23
failures=0
for suppressionOption in "" "suppressions=$(sanitizer_option_value "$folder/leaks.supp")"; do
  # The report goes to standard error, not to a sanitizer run's log folder: its leaks are meant.
  ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=1" \
    LSAN_OPTIONS="exitcode=$leakStatus${suppressionOption:+:$suppressionOption}" \
    timeout 60 "$folder/pinned" >"$work/output.txt" 2>&1
  status=$?
  what="with LSAN_OPTIONS '${suppressionOption:-no suppressions}'"
  if [ "$status" -ne "$leakStatus" ] || ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$work/output.txt"; then
    echo "FAIL $what: exit status $status (124: hung), expected the leak report and $leakStatus" >&2
    tail -n 20 "$work/output.txt" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
