#!/usr/bin/env bash
# Fuzzes the DDS reader with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#   fuzz/dds/run-fuzz.sh [seconds]   (default 60)
# Builds with clang++ straight from the sources into build-dds-fuzz/ (corpus and crash files stay
# there, outside git), seeds the corpus with files from the DDS writer, then runs.
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$root/build-dds-fuzz
kestrel=$root/external/VulkanKestrel
writer=$root/tools/ddswriter
mkdir -p "$work/corpus" "$work/crashes"

clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$kestrel" "$root/fuzz/dds/DdsFuzzTarget.cpp" "$kestrel"/dds/*.cpp "$kestrel/files/RegularFile.cpp" \
  -o "$work/dds-fuzz"
clang++ -std=c++17 -O1 -I"$kestrel" -I"$writer" -isystem /usr/include/stb \
  "$root/fuzz/dds/MakeSeeds.cpp" "$writer"/*.cpp -o "$work/make-seeds"

"$work/make-seeds" "$work/corpus"
"$work/dds-fuzz" -max_total_time="$seconds" -dict="$root/fuzz/dds/dds.dict" \
  -artifact_prefix="$work/crashes/" "$work/corpus"
