#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first an optimised build with
# warnings as errors; then the game alone in the phone's shape (no tests, a shared library started
# by a loader the way SDL's activity starts it, running the headless flows); then the tests under
# AddressSanitizer and UndefinedBehaviorSanitizer.
# Used by CI as it stands. HAULWAY_SANITIZERS=0 skips the second pass on a quick local run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --test
jobs="$(nproc)"
run_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}
run_preset ci
run_preset shared
if [ "${HAULWAY_SANITIZERS:-1}" != "0" ]; then
  run_preset asan
fi
