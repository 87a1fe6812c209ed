#!/usr/bin/env bash
# Builds the fuzz programs (the "fuzz" preset: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time. Not part of CI.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     (default 60 s; targets: gift scene picture script)
#
# Each program starts from its seeds (fuzz/corpus/<name>) and every crash kept so far
# (fuzz/regressions/<name>), and grows a working corpus under build/fuzz/work/<name>. An input that
# crashes, hangs or trips a sanitizer is written to build/fuzz/findings/<name>/: fix the cause, then
# move the input to fuzz/regressions/<name>/, where the normal test builds replay it. The exit
# status is non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --test
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(gift scene picture script)
jobs="${HAULWAY_FUZZ_JOBS:-4}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]/%/_fuzz}"

failed=()
for t in "${targets[@]}"; do
  work="build/fuzz/work/$t"
  findings="build/fuzz/findings/$t"
  log="build/fuzz/logs/$t.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  # Inputs as large as the largest seed; a big regression case (a deeply nested file) is read
  # only up to this length here, and replayed whole by the tests.
  case "$t" in
    scene | picture) max_len=16384 ;;
    *) max_len=4096 ;;
  esac
  echo "fuzz: $t for ${seconds}s (log: $log)"
  if ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" "build/fuzz/fuzz/${t}_fuzz" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
      -artifact_prefix="$findings/" "${dict[@]}" "$work" "fuzz/corpus/$t" "fuzz/regressions/$t" >"$log" 2>&1; then
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec)' "$log" | sed "s/^/  /" || true
  else
    failed+=("$t")
    echo "fuzz: $t FOUND A PROBLEM; see $log and $findings/" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 | sed "s/^/  /" >&2 || true
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: problems in: ${failed[*]}" >&2; exit 1; }
echo "fuzz: all targets ran clean"
