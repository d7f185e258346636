#!/usr/bin/env bash
# Fuzzes the structure walk of JPEG and PNG files with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#   fuzz/imagefile/run-fuzz.sh [seconds]   (default 60)
# Builds with clang++ straight from the sources into build-imagefile-fuzz/ (corpus and crash files stay there,
# outside git), seeds the corpus with small files written by stb, then runs.
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$root/build-imagefile-fuzz
mkdir -p "$work/corpus" "$work/crashes"

clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" "$root/fuzz/imagefile/ImageStructureFuzzTarget.cpp" "$root/src/ImageView/ImageStructure.cpp" \
  -o "$work/imagefile-fuzz"
clang++ -std=c++17 -O1 -isystem /usr/include/stb "$root/fuzz/imagefile/MakeSeeds.cpp" \
  "$root/tools/stbwrite/StbImageWrite.cpp" -o "$work/make-seeds"

"$work/make-seeds" "$work/corpus"
"$work/imagefile-fuzz" -max_total_time="$seconds" -dict="$root/fuzz/imagefile/imagefile.dict" \
  -artifact_prefix="$work/crashes/" "$work/corpus"
