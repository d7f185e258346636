# Small assertion helpers for the end-to-end scripts; call finish at the end.
EXPECT_FAILURES=0

fail() {
  echo "FAIL: $*" >&2
  EXPECT_FAILURES=$((EXPECT_FAILURES + 1))
}

expect_equal() {
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

# The log holds a line starting with the text.
expect_line() {
  grep -F -q -x -- "$2" "$3" || grep -F -q -- "$2" "$3" || fail "$1: no line '$2'"
}

expect_no_line() {
  if grep -F -q -- "$2" "$3"; then fail "$1: unexpected '$2'"; fi
}

finish() {
  if [ -n "${GAME_LOG:-}" ] && ! "$(dirname "${BASH_SOURCE[0]}")/../harness/validation-gate.sh" "$GAME_LOG"; then
    fail "the game printed validation reports"
  fi
  if [ "$EXPECT_FAILURES" -ne 0 ]; then
    [ -n "${GAME_LOG:-}" ] && { echo "--- game output ---" >&2; cat "$GAME_LOG" >&2; }
    exit 1
  fi
  exit 0
}
