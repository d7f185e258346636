#!/usr/bin/env bash
# Fuzzes the SPIR-V checks and reflection with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#   fuzz/spirv/run-fuzz.sh [seconds]   (default 60)
# Builds with clang++ straight from the sources into build-spirv-fuzz/ (corpus and crash files stay there,
# outside git), seeds the corpus with the game's shaders compiled by glslangValidator and vertShadow.spv,
# then runs.
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$root/build-spirv-fuzz
kestrel=$root/external/VulkanKestrel
mkdir -p "$work/corpus" "$work/crashes"

clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$kestrel" "$root/fuzz/spirv/SpirvFuzzTarget.cpp" "$kestrel/KstSpirvChecks.cpp" \
  "$kestrel/KstSpirvReflection.cpp" -lSPIRV-Tools -o "$work/spirv-fuzz"

cp "$root/assets/shaders_vk/vertShadow.spv" "$work/corpus/"
for shader in "$root"/assets/shaders_vk/*.vert "$root"/assets/shaders_vk/*.frag; do
  glslangValidator -V --target-env vulkan1.1 -o "$work/corpus/$(basename "$shader").spv" "$shader" >/dev/null
done
"$work/spirv-fuzz" -max_total_time="$seconds" -artifact_prefix="$work/crashes/" "$work/corpus"
