#!/usr/bin/env bash
# The names in the shared temporary folder that the tests and the benches once wrote to are taken first, as
# another user may take them: a folder with links in it and links at the benches' files, each pointing at a file
# of the runner's. The pipeline death tests and the two benches that write files must still pass, write nothing
# through those links, leave them as they stand, and leave nothing else behind.
#   foreign-names-in-tmp.sh PIPELINE_TESTS DDS_UPLOAD_BENCHMARK OBJ_LOADING_BENCHMARK   (inside tests/harness/in-xvfb.sh)
set -u
pipelineTests=$1 ddsUploadBenchmark=$2 objLoadingBenchmark=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/foreign-names.XXXXXX")
trap 'rm -rf "$work"' EXIT
victim="$work/a file of the runner's"
victimContent="not to be written by any test"
echo "$victimContent" >"$victim"
shared="$work/shared temporary folder"
mkdir "$shared" "$shared/brindlewick-pipeline-fatal"
takenNames=(brindlewick-pipeline-fatal/broken.vert brindlewick-pipeline-fatal/good.frag
            brindlewick-dds-upload-benchmark.dds obj-loading-bench.obj)
for name in "${takenNames[@]}"; do ln -s "$victim" "$shared/$name"; done
listing() { (cd "$shared" && find . | sort); }
before=$(listing)

failures=0
# Its output goes on to standard output, where the validation gate around this script reads it.
run() {
  local what=$1 status=0
  shift
  TMPDIR="$shared" "$@" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL $what: exit status $status" >&2
    failures=$((failures + 1))
  fi
}
run "the pipeline death tests" "$pipelineTests" --gtest_filter='PipelineFatalDeathTest.*:Cases/PipelineMisuseDeathTest.*'
run "the DDS upload benchmark" "$ddsUploadBenchmark" --benchmark_min_time=0.01
run "the OBJ loading benchmark" "$objLoadingBenchmark" --benchmark_min_time=0.01 --benchmark_filter='/1000?$'

if [ "$(cat "$victim")" != "$victimContent" ]; then
  echo "FAIL: a file of the runner's was written through a link at a name in the shared temporary folder" >&2
  failures=$((failures + 1))
fi
after=$(listing)
if [ "$after" != "$before" ]; then
  echo "FAIL: the shared temporary folder changed:" >&2
  diff <(echo "$before") <(echo "$after") >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
