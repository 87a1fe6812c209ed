#!/usr/bin/env bash
# A long unattended run that looks for leaks (not part of CI): the autopilot plays level after
# level headless, every level with every truck in turn, with a scene change between runs, and
# the resident memory after run 100 must match the one after the last run within 5 %.
#
#   scripts/soak.sh              1000 runs on the optimised build (preset ci)
#   scripts/soak.sh 300          300 runs
#   scripts/soak.sh --asan 100   100 runs on the sanitizer build; any sanitizer report fails
#
# HAULWAY_SOAK_SECONDS sets the simulated seconds a run may take (default 150);
# HAULWAY_SOAK_LIMIT bounds the whole run in real seconds (default 3600).
set -euo pipefail
cd "$(dirname "$0")/.."

preset=ci
runs=1000
for arg in "$@"; do
  case "$arg" in
    --asan) preset=asan ;;
    ''|*[!0-9]*) echo "usage: $0 [--asan] [RUNS]" >&2; exit 64 ;;
    *) runs="$arg" ;;
  esac
done
if [ "$runs" -lt 1 ]; then echo "soak: RUNS must be at least 1" >&2; exit 64; fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 4 --target haulway >/dev/null

work="$(mktemp -d "${TMPDIR:-/tmp}/haulway-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT
out="$work/soak.out"
err="$work/soak.err"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
start=$(date +%s.%N)
rc=0
timeout "${HAULWAY_SOAK_LIMIT:-3600}" "./build/$preset/src/app/haulway" --headless --scene Menu \
  --profile "$work/profile.db" --soak "$runs" --soak-seconds "${HAULWAY_SOAK_SECONDS:-150}" \
  >"$out" 2>"$err" || rc=$?
end=$(date +%s.%N)
cat "$out"

fail() {
  echo "soak: FAILED: $*" >&2
  tail -n 40 "$err" >&2
  exit 1
}

if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined)" "$err"; then
  fail "sanitizer report"
fi
[ "$rc" -eq 124 ] && fail "still running after ${HAULWAY_SOAK_LIMIT:-3600} s"
[ "$rc" -eq 0 ] || fail "the game exited with $rc"

last_line=$(grep "^soak: run $runs " "$out" || true)
[ -n "$last_line" ] || fail "no report after run $runs"
rss_of() { sed -n "s/^soak: run $1 rss_kb \([0-9]*\) .*/\1/p" "$out"; }
awk -v s="$start" -v e="$end" -v n="$runs" 'BEGIN { printf "soak: %d runs in %.1f s, %.2f runs/s\n", n, e - s, n / (e - s) }'

# Memory: what the first 100 runs settled at must hold to the end. Sanitizer builds keep freed
# memory in quarantine, so only the optimised build is measured.
if [ "$preset" = ci ] && [ "$runs" -gt 100 ]; then
  early=$(rss_of 100)
  late=$(rss_of "$runs")
  [ -n "$early" ] && [ -n "$late" ] || fail "missing memory reports"
  awk -v a="$early" -v b="$late" -v n="$runs" 'BEGIN {
    d = (b - a) / a * 100
    printf "soak: resident memory %d KiB after run 100, %d KiB after run %d (%+.1f %%)\n", a, b, n, d
    exit (d > 5 || d < -5) ? 1 : 0 }' || fail "resident memory changed by more than 5 %"
fi
echo "soak: ok"
