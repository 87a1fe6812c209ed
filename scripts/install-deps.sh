#!/usr/bin/env bash
# Installs every Debian 12 package Haulway needs. Without options: what building and playing the
# game needs, and nothing more. --test adds what the tests need (GoogleTest, the test HTTP server,
# a JDK for the JNI tests, clang for the fuzz programs, Xvfb for windowed runs without a screen);
# --bench adds that and what scripts/bench.sh uses (valgrind for instruction counts, hyperfine for
# start-up times).
# Idempotent: prints nothing and touches nothing when all packages are present.
# Works as root or through sudo.
set -euo pipefail

# Building and playing the game.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libglm-dev libfmt-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libepoxy-dev libgl1-mesa-dri libegl-dev
  fonts-dejavu-core
  libbullet-dev
  libsqlite3-dev
  libcurl4-openssl-dev
)
# Testing it.
TEST_PACKAGES=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev
  openjdk-17-jdk-headless
  xvfb xauth
  clang-14 libclang-rt-14-dev
)
BENCH_PACKAGES=(valgrind hyperfine)

for arg in "$@"; do
  case "$arg" in
    --test) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
    --bench) PACKAGES+=("${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}") ;;
    *) echo "install-deps: unknown option '$arg' (use --test or --bench)" >&2; exit 2 ;;
  esac
done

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
