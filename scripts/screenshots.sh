#!/usr/bin/env bash
# Takes a screenshot of every scene and dialog of the game into docs/screenshots/ (1280x720), and
# of the same screens at a 4:3 and a larger 16:9 size into docs/screenshots/sizes/, and as a phone
# shows them (--phone: 19.5:9 and 20:9 with the cut-out at the left) into docs/screenshots/phone/. The pictures
# are drawn offscreen with OpenGL; run it as it is or under `xvfb-run -a`.
#
# The steps are automation scripts in tools/screenshots/, each run on a fresh profile on the
# simulated clock. The game is built first (the first of build/release, build/ci, build/dev that
# exists, else a new release build); HAULWAY=path/to/haulway uses that binary instead.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

if [ -z "${HAULWAY:-}" ]; then
  ./scripts/install-deps.sh --test
  build=""
  for dir in build/release build/ci build/dev; do
    if [ -f "$dir/build.ninja" ]; then build="$dir"; break; fi
  done
  if [ -z "$build" ]; then
    cmake --preset release >/dev/null
    build=build/release
  fi
  cmake --build "$build" -j "$(nproc)" --target haulway >/dev/null
  HAULWAY="$root/$build/src/app/haulway"
fi

out="$root/docs/screenshots"
sizes="$out/sizes"
phone="$out/phone"
mkdir -p "$out" "$sizes" "$phone"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT


# run SIZE SCRIPT [TAG OPTION...]: runs one script at one window size (with more options); its
# pictures land in $work/TAG/ (TAG: the size).
run() {
  local size="$1" script="$2" tag="${3:-$1}"
  shift 2
  [ $# -gt 0 ] && shift
  local dir="$work/$tag/$(basename "$script" .script)"
  mkdir -p "$dir"
  if ! (cd "$dir" && "$HAULWAY" --headless --size "$size" --profile "$dir/profile.db" \
          --script "$root/$script" "$@" >answers.txt 2>log.txt); then
    echo "screenshots: $script at $size failed:" >&2
    grep -n "^error" "$dir/answers.txt" >&2 || tail -n 20 "$dir/log.txt" >&2
    exit 1
  fi
  # A script that ends the game early (the back key in the menu) leaves pictures untaken.
  local picture
  for picture in $(sed -n 's/^screenshot \([^ ]*\).*/\1/p' "$root/$script"); do
    if [ ! -f "$dir/$picture" ]; then
      echo "screenshots: $script at $size did not take $picture" >&2
      exit 1
    fi
  done
}

for script in tools/screenshots/*.script; do
  run 1280x720 "$script"
  for size in 1024x768 1920x1080; do run "$size" "$script"; done
  for size in 2340x1080 2400x1080; do run "$size" "$script" "phone-$size" --phone; done
done

cp "$work"/1280x720/*/*.png "$out/"
for size in 1024x768 1920x1080; do
  for picture in "$work/$size"/*/*.png; do
    cp "$picture" "$sizes/$(basename "$picture" .png)-$size.png"
  done
done
for size in 2340x1080 2400x1080; do
  for picture in "$work/phone-$size"/*/*.png; do
    cp "$picture" "$phone/$(basename "$picture" .png)-$size.png"
  done
done
echo "screenshots: $(ls "$work"/1280x720/*/*.png | wc -l) at 1280x720 in docs/screenshots, the same at 1024x768 and 1920x1080 in docs/screenshots/sizes, and as a phone at 2340x1080 and 2400x1080 in docs/screenshots/phone"
