#!/usr/bin/env bash
# Fails when the output of a test in a ctest log holds a validation ERROR or WARNING, passing tests included,
# except the tests whose names match EXCLUDED (the gate's own tests, which cause them on purpose).
#   validation-messages-in-ctest-log.sh CTEST_LOG [EXCLUDED]
set -uo pipefail
log=${1:?usage: validation-messages-in-ctest-log.sh CTEST_LOG [EXCLUDED]}
excluded=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ -f "$log" ] || { echo "no ctest log at $log" >&2; exit 1; }

outputs=$(mktemp -d "${TMPDIR:-/tmp}/brindlewick-test-outputs.XXXXXX")
trap 'rm -rf "$outputs"' EXIT
# Each test's output in a file of its own, named by its number; names.txt maps numbers to names.
awk -v dir="$outputs" '
  /^[0-9]+\/[0-9]+ Test: / { number = $1; sub(/\/.*/, "", number); name = $0; sub(/^[^:]*: /, "", name)
                             print number " " name > (dir "/names.txt"); next }
  /^Output:$/ { file = dir "/" number ".log"; printf "" > file; next }
  /^<end of output>$/ { close(file); file = ""; next }
  file != "" { print > file }
' "$log"

status=0
while read -r number name; do
  [ -n "$excluded" ] && [[ "$name" =~ $excluded ]] && continue
  [ -f "$outputs/$number.log" ] || continue
  if ! "$here/validation-gate.sh" "$outputs/$number.log" 2>"$outputs/gate.txt"; then
    echo "validation messages in the output of $name:" >&2
    tail -n +2 "$outputs/gate.txt" >&2
    status=1
  fi
done <"$outputs/names.txt"
exit $status
