#!/usr/bin/env bash
# Builds everything with AddressSanitizer (LeakSanitizer included) and UndefinedBehaviorSanitizer in
# build-asan/ and runs every test there, the end-to-end runs of the game included. Fails when a test fails,
# when no test ran, or when a sanitizer report of any process names a source file of this repository.
#   tools/sanitize.sh [ctest arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-asan"
here="$root/tools/sanitizers"
"$root/tools/install-deps.sh"
cores=$(nproc)

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# GCC's flow analysis loses track of values inside the sanitizers' checks and warns of maybe-uninitialized
# ones in the standard library (std::regex's std::function); that warning stays on in the normal build.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize -Wno-maybe-uninitialized" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j"$cores"
# LD_PRELOAD splits its list at spaces and takes no quotes, so it names the library alone, which the dynamic
# loader then looks for in LD_LIBRARY_PATH, whose list is split at colons only.
preloads="$build/preload"
mkdir -p "$preloads"
cc -shared -fPIC -O2 -Wall -Wextra -o "$preloads/keep-libraries-loaded.so" "$here/keep-libraries-loaded.c"
source "$here/option-value.sh"
source "$root/tools/test-scratch.sh"

# AddressSanitizer and LeakSanitizer write the reports of every process into a file of its own here, so
# that a report is seen even when a test swallows the output (a death test's child, the game under the
# end-to-end scripts). UndefinedBehaviorSanitizer prints on standard error only (GCC's runtime takes no
# log_path beside AddressSanitizer's), so undefined behaviour ends the process with an exit status of its
# own, which fails the test whatever status it expects, and the tests' output is searched as well.
logs="$build/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"
undefinedBehaviourStatus=86

# The Vulkan stack's libraries stay loaded (keep-libraries-loaded.c), so that leaks.supp can name them.
# That preload comes before the sanitizers' runtime, which is fine as it replaces dlclose only.
export LD_PRELOAD="keep-libraries-loaded.so${LD_PRELOAD:+:$LD_PRELOAD}"
export LD_LIBRARY_PATH="$preloads${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# Paths in the options are quoted, so that one holding a space, a comma or a colon stays whole.
export ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=1:log_path=$(sanitizer_option_value "$logs/asan"):log_exe_name=1"
export LSAN_OPTIONS="suppressions=$(sanitizer_option_value "$here/leaks.supp"):print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=$undefinedBehaviourStatus"
# lavapipe's threads and the tests side by side as in tools/test.sh.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
jobs=$((cores / (1 + LP_NUM_THREADS)))
[ "$jobs" -ge 1 ] || jobs=1

status=0
output="$build/test-output.log"
start_test_scratch "$build"
(cd "$build" && ctest --output-on-failure --no-tests=error -j"$jobs" "$@") 2>&1 | tee "$output" || status=$?
# ctest lists a skipped test without its output; its reason stands in the log.
grep -h -A1 ': Skipped$' "$build/Testing/Temporary/LastTest.log" || true
unset LD_PRELOAD LD_LIBRARY_PATH
check_test_scratch_empty || status=1

# A report names our code when a frame of its stack, or a runtime error's own line, is a source file of the
# repository (a frame of our executables without a source file is gtest's or the standard library's). In the
# tests' output such lines may carry a prefix, e.g. gtest's "[  DEATH   ] ".
rootPattern=$(printf '%s' "$root" | sed 's/[][\\.*^$+?(){}|]/\\&/g')
ours="#[0-9]+ 0x[0-9a-f]+ in .* $rootPattern/[^ ]+:[0-9]+|$rootPattern/[^ ]+:[0-9]+:[0-9]+: runtime error:"
mapfile -t reports < <(find "$logs" -type f | sort)
mapfile -t oursReports < <([ ${#reports[@]} -eq 0 ] || grep -E -l "$ours" "${reports[@]}" || true)
for report in "${oursReports[@]}"; do
  echo "=== $report"
  head -n 60 "$report"
done
if grep -E -q "$ours" "$output"; then
  echo "=== reports in the tests' output ($output)"
  grep -E -B 2 "$ours" "$output" | head -n 60
  oursReports+=("$output")
fi
if [ ${#oursReports[@]} -gt 0 ]; then
  echo "sanitize: sanitizer reports name our code (above; the reports are in $logs)" >&2
  status=1
elif [ ${#reports[@]} -gt 0 ]; then
  echo "sanitize: ${#reports[@]} sanitizer report(s) name no code of ours, left alone: ${reports[*]}"
else
  echo "sanitize: no sanitizer reports"
fi
exit $status
