#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-deps.sh"
cores=$(nproc)
# The tests are switched on whatever configured build/ before (tools/play.sh switches them off).
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEWICK_BUILD_TESTS=ON
cmake --build "$root/build" -j"$cores"

# The Vulkan tests run on lavapipe, which starts rasterizer threads of its own in every process, one per
# core unless LP_NUM_THREADS says otherwise: a test per core would then share the cores among cores x
# cores threads. The tests draw little, so each rasterizes on its own thread (0 extra threads), and the
# tests run side by side as many as there are cores for all their threads.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
jobs=$((cores / (1 + LP_NUM_THREADS)))
[ "$jobs" -ge 1 ] || jobs=1
source "$root/tools/test-scratch.sh"
start_test_scratch "$root/build"
cd "$root/build"
ctest --output-on-failure --no-tests=error -j"$jobs" "$@"
# ctest lists a skipped test without its output; its reason stands in the log.
grep -h -A1 ': Skipped$' Testing/Temporary/LastTest.log || true
# A validation message fails a test through its gate; this also catches one in the output of a test that passed
# without a gate. The gate's own tests cause theirs on purpose.
"$root/tests/harness/validation-messages-in-ctest-log.sh" Testing/Temporary/LastTest.log '^framework\.validation-gate\.'
check_test_scratch_empty
