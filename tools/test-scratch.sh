# Sourced by tools/test.sh and tools/sanitize.sh: the tests' temporary folder lies inside the build folder, so
# that what a test leaves, one that was killed or failed included, stays there and never on the machine.
#   start_test_scratch BUILD    empties BUILD/test-tmp and exports TMPDIR pointing there
#   check_test_scratch_empty    fails, naming them, when the tests left anything there

start_test_scratch() {
  TEST_SCRATCH="$1/test-tmp"
  rm -rf "$TEST_SCRATCH"
  mkdir -m 700 "$TEST_SCRATCH"
  export TMPDIR="$TEST_SCRATCH"
}

check_test_scratch_empty() {
  local left
  left=$(find "$TEST_SCRATCH" -mindepth 1 -maxdepth 2 | head -n 20)
  [ -z "$left" ] && return 0
  echo "the tests left files in their temporary folder $TEST_SCRATCH:" >&2
  printf '%s\n' "$left" >&2
  return 1
}
