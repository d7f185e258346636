#!/usr/bin/env bash
# Brings a fresh Debian machine to a state where Brindlewick builds, runs and tests.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-dev
  libbullet-dev libinih-dev libglfw3-dev libvulkan-dev
  glslang-dev glslang-tools spirv-tools spirv-headers
  libglm-dev libtinyobjloader-dev libstb-dev libjpeg-dev
  mesa-vulkan-drivers vulkan-validationlayers vulkan-tools
  xvfb xdotool x11-utils x11-apps libxtst-dev faketime
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core bc
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then exec sudo "$0" "$@"; fi
  echo "Missing packages: ${missing[*]}; run this script as root." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
unavailable=()
for p in "${missing[@]}"; do
  apt-cache show --no-all-versions "$p" >/dev/null 2>&1 || unavailable+=("$p")
done
if [ ${#unavailable[@]} -gt 0 ]; then
  echo "These packages are not in this release's apt sources: ${unavailable[*]}" >&2
  exit 1
fi
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
