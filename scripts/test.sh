#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Used by CI as it stands.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
preset="${HAULWAY_PRESET:-ci}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
