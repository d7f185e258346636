#!/usr/bin/env bash
# Writes the generated assets: meshes and textures (assetgen) and the shadow pass's SPIR-V shader.
# Usage: tools/generate-assets.sh [--assetgen BINARY] [ASSETS_DIR]
#   ASSETS_DIR defaults to the repository's assets/. Without --assetgen the generator is built first
#   in the project's build/ directory.
set -euo pipefail

repoRoot="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

assetgen=""
if [ "${1:-}" = "--assetgen" ]; then
  [ $# -ge 2 ] || { echo "generate-assets: --assetgen needs the binary's path" >&2; exit 2; }
  assetgen="$2"
  shift 2
fi
[ $# -le 1 ] || { echo "usage: $0 [--assetgen BINARY] [ASSETS_DIR]" >&2; exit 2; }
assetsDir="${1:-$repoRoot/assets}"

if [ -z "$assetgen" ]; then
  buildDir="$repoRoot/build"
  cmake -S "$repoRoot" -B "$buildDir" >&2
  cmake --build "$buildDir" --target assetgen -j"$(nproc)" >&2
  assetgen="$buildDir/tools/assetgen/assetgen"
fi

mkdir -p "$assetsDir/shaders_vk"
"$assetgen" "$assetsDir"

# glslangValidator reports errors on standard output; show them only when it fails.
if ! compilerOutput="$(glslangValidator -V --target-env vulkan1.1 \
    -o "$assetsDir/shaders_vk/vertShadow.spv" "$repoRoot/tools/shaders/vertShadow.vert")"; then
  echo "$compilerOutput" >&2
  exit 1
fi
