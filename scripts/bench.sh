#!/usr/bin/env bash
# Reproduces the figures in docs/performance.md: builds the `bench` preset (Release) and runs every
# measurement, printing each with the command that made it. Takes about five minutes.
#   scripts/bench.sh            all figures
#   JOBS=8 scripts/bench.sh     more build jobs (default 4)
# Needs valgrind and hyperfine (scripts/install-deps.sh --bench installs them) and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --bench

cmake --preset bench >/dev/null
cmake --build --preset bench -j "${JOBS:-4}" >/dev/null
B=build/bench
HAULWAY=$B/src/app/haulway
LEVEL_RUN=$B/bench/level/level_run
PROFILE=$(mktemp -d)/profile.db
trap 'rm -rf "$(dirname "$PROFILE")"' EXIT

step() { printf '\n## %s\n$ %s\n' "$1" "$2"; }

step "Machine" "lscpu; /proc/meminfo; dpkg-query libgl1-mesa-dri"
lscpu | grep -E '^(Model name|CPU\(s\)|Thread\(s\) per core|Core\(s\) per socket)'
grep MemTotal /proc/meminfo
echo "Mesa $(dpkg-query -W -f='${Version}' libgl1-mesa-dri) (llvmpipe under Xvfb)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

step "1. Level frame vs bare Bullet; load vs parse" "$B/bench/level/level_bench"
$B/bench/level/level_bench

step "1. Instructions per frame, logic + physics against bare Bullet (200 frames)" \
  "valgrind --tool=callgrind --instr-atstart=no $LEVEL_RUN --frames 200 --traffic N --no-render [--bare sweep|dbvt]"
# Prints "N side instructions-per-frame", then the work line each side counted.
count_frame() {
  local n=$1 side=$2 args=(--frames 200 --traffic "$1" --no-render) out ir
  [[ $side != engine ]] && args+=(--bare "$side")
  out=$(valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=/dev/null "$LEVEL_RUN" "${args[@]}" 2>&1)
  ir=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' <<<"$out")
  echo "traffic $n, $side: $((ir / 200)) instructions per frame"
  grep 'per frame rays' <<<"$out"
}
for n in 10 50 200 400 800; do
  for side in engine sweep dbvt; do count_frame "$n" "$side"; done
done

step "2. Instructions per headless frame (500 frames, level 14 as shipped)" \
  "valgrind --tool=callgrind --instr-atstart=no $LEVEL_RUN --frames 500 [--no-render]"
for mode in "" "--no-render"; do
  ir=$(valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=/dev/null "$LEVEL_RUN" --frames 500 $mode 2>&1 |
       sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
  echo "${mode:-full frame}: $ir instructions, $((ir / 500)) per frame"
done

step "3. Start to the first menu frame, headless" "hyperfine -N -w 3 -r 30 '$HAULWAY --headless --frames N --profile P'"
# The frame on which the menu starts (it logs "host: start"): after the loading scene's waits.
frames=100
menu_at() { local out; out=$("$HAULWAY" --headless --frames "$1" --profile "$PROFILE" 2>&1 || true); [[ $out == *"host: start"* ]]; }
until menu_at $frames; do frames=$((frames + 1)); done
echo "first menu frame: $frames"
hyperfine -N -w 3 -r 30 "$HAULWAY --headless --frames $frames --profile $PROFILE"
python3 bench/startup/start_to_menu.py --runs 10 -- "$HAULWAY" --headless --profile "$PROFILE" | tail -1

step "3. Start to the first menu frame, windowed under Xvfb" \
  "xvfb-run -a python3 bench/startup/start_to_menu.py --runs 10 -- $HAULWAY --profile P"
xvfb-run -a python3 bench/startup/start_to_menu.py --runs 10 -- "$HAULWAY" --profile "$PROFILE" | tail -1

step "4. Resident memory, draw calls and frame time of the level view at 1280x720" \
  "$LEVEL_RUN --frames 500 [--window under xvfb-run -a] [--clear-only] [--traffic 200]"
"$LEVEL_RUN" --frames 500
xvfb-run -a "$LEVEL_RUN" --window --frames 500
xvfb-run -a "$LEVEL_RUN" --window --clear-only --frames 500
xvfb-run -a "$LEVEL_RUN" --window --traffic 200 --frames 500
step "4b. The level view at each graphics quality, beside clear and swap in the same run" \
  "$LEVEL_RUN --window --level L --quality high|low --frames 150 (under xvfb-run -a); $LEVEL_RUN --level L --quality high|low"
for round in 1 2; do
  xvfb-run -a "$LEVEL_RUN" --window --clear-only --frames 150 | grep 'frame ms' | sed 's/^/clear and swap: /'
  for level in 2 4 7 14; do
    for quality in high low; do
      xvfb-run -a "$LEVEL_RUN" --window --level $level --quality $quality --frames 150 | grep 'frame ms' |
        sed "s/^/level $level $quality: /"
    done
  done
done
for level in $(seq 0 14); do
  for quality in high low; do
    "$LEVEL_RUN" --level $level --quality $quality --frames 30 | grep 'draw calls' | sed "s/^/level $level $quality: /"
  done
done
echo "the game binary on the level scene (a new profile's level 0):"
/usr/bin/time -f "headless maxrss %M KiB" "$HAULWAY" --headless --scene Scene --frames 300 --profile "$PROFILE" 2>&1 | tail -1
xvfb-run -a /usr/bin/time -f "windowed maxrss %M KiB" "$HAULWAY" --scene Scene --frames 300 --profile "$PROFILE" 2>&1 | tail -1

step "5. Profile saves and the journal fold between frames" "TMPDIR=build $B/bench/store/bench_store"
TMPDIR=build "$B/bench/store/bench_store" 2>&1 | grep -E '^BM_'
