#!/usr/bin/env bash
# Installs every Debian 12 package Haulway needs to build, run and test.
# Idempotent: prints nothing and touches nothing when all packages are present.
# Works as root or through sudo. With --bench it also installs what scripts/bench.sh uses
# (valgrind for instruction counts, hyperfine for start-up times); CI does not need them.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libfmt-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libepoxy-dev libgl1-mesa-dri libegl-dev
  fonts-dejavu-core
  libbullet-dev
  libsqlite3-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  openjdk-17-jdk-headless
  xvfb xauth
  clang-14 libclang-rt-14-dev
)
if [ "${1:-}" = "--bench" ]; then PACKAGES+=(valgrind hyperfine); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
