#!/usr/bin/env bash
# validation-messages-in-ctest-log.sh finds a validation message in a passing test's output and names that test,
# leaves the excluded tests alone, and passes a log without such messages.
set -u
scan="$(dirname "$0")/validation-messages-in-ctest-log.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/ctest-log-scan.XXXXXX")
trap 'rm -rf "$work"' EXIT

testSection() { # number name output-line
  printf '%s/3 Testing: %s\n%s/3 Test: %s\nCommand: "x"\nOutput:\n----\n%s\n<end of output>\nTest time =   0.1 sec\n----\nTest Passed.\n"%s" end time: x\n' \
    "$1" "$2" "$1" "$2" "$3" "$2"
}
{
  testSection 1 quiet.test "Frame drawn."
  testSection 2 noisy.test "WARNING: messageIdNumber[12], messageIdName[SYNC-HAZARD-WRITE-AFTER-WRITE], message[...]"
  testSection 3 gate.deliberate "Validation Error: [ VUID-VkBufferCreateInfo-None-09500 ] | MessageID = 0x1"
} >"$work/LastTest.log"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
if "$scan" "$work/LastTest.log" '^gate\.' 2>"$work/found.txt"; then fail "the passing test's validation warning went unseen"; fi
grep -q "noisy.test" "$work/found.txt" || fail "the report does not name the test: $(cat "$work/found.txt")"
grep -q -E "quiet.test|gate.deliberate" "$work/found.txt" && fail "the report names a test without messages or an excluded one"
"$scan" "$work/LastTest.log" '^(gate\.|noisy\.)' || fail "a log whose messages are all excluded failed"
[ "$failures" -eq 0 ]
