#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first an optimised build with
# warnings as errors, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
# Used by CI as it stands. HAULWAY_SANITIZERS=0 skips the second pass on a quick local run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs="$(nproc)"
run_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}
run_preset ci
if [ "${HAULWAY_SANITIZERS:-1}" != "0" ]; then
  run_preset asan
fi
