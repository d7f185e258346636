#!/usr/bin/env bash
# Fails when a captured output holds a validation ERROR or WARNING report
# (the framework's messenger lines, or the layer's own lines before a messenger exists).
#   validation-gate.sh output.log
set -u
log=${1:?usage: validation-gate.sh output.log}
pattern='^(ERROR|WARNING): +messageIdNumber\[|Validation (Error|Warning):'
if grep -E -q "$pattern" "$log"; then
  echo "validation gate: the run printed validation errors or warnings:" >&2
  grep -E "$pattern" "$log" | head -n 20 >&2
  exit 1
fi
exit 0
