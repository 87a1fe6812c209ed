#!/usr/bin/env bash
# The game on a disk that fills up while it runs (needs root: it mounts a small tmpfs).
#
# A headless garage run keeps its profile on a 256 KiB tmpfs. Once the player is in the garage
# with coins, the tmpfs is filled to the last byte: the upgrade that follows cannot be saved, the
# game must not make it, tell the player so on screen, say so once in its log, keep showing the
# values it had and play on, across a scene change. Then space is freed: the next upgrade must be saved. Last, the game is killed while the
# disk is full and its journal holds saves: started again on the full disk it must find them and
# leave nothing behind, and with space again the file must pass SQLite's integrity check.
#
#   scripts/disk-full.sh            uses the optimised build (preset ci)
#   HAULWAY_DISK_FULL_SIZE=512k     another tmpfs size
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "disk-full: skipped: mounting a tmpfs needs root"
  exit 0
fi

preset=ci
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 4 --target haulway >/dev/null
game="$PWD/build/$preset/src/app/haulway"

work="$(mktemp -d "${TMPDIR:-/tmp}/haulway-disk-full-XXXXXX")"
mnt="$work/disk"
mkdir -p "$mnt"
cleanup() {
  if [ -n "${game_pid:-}" ]; then kill "$game_pid" 2>/dev/null || true; fi
  umount "$mnt" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o "size=${HAULWAY_DISK_FULL_SIZE:-256k}" tmpfs "$mnt"; then
  echo "disk-full: skipped: cannot mount a tmpfs here"
  exit 0
fi
profile="$mnt/profile.db"
err="$work/game.err"

failures=0
fail() {
  echo "disk-full: FAILED: $*" >&2
  failures=$((failures + 1))
}

coproc GAME { exec "$game" --headless --script - --profile "$profile" 2>"$err"; }
game_pid=$GAME_PID

# Sends one driver command and prints its answer; `expect` also checks it.
send() {
  echo "$1" >&"${GAME[1]}"
  if ! IFS= read -r -t 60 answer <&"${GAME[0]}"; then
    fail "no answer to '$1' (the game is gone)"
    tail -n 20 "$err" >&2
    exit 1
  fi
  printf '  %-48s %s\n' "$1" "$answer"
}
expect() {
  send "$1"
  [[ "$answer" =~ ^$2$ ]] || fail "'$1' answered '$answer', expected '$2'"
}

echo "disk-full: a player with coins in the garage"
expect "wait-scene Menu 5" "ok Menu at .*"
expect "tap MenuCanvas/PlayButton" "ok"
expect "wait-scene Garage 3" "ok Garage at .*"
expect "profile set-int coins 100000" "ok"
expect "call GarageController RefreshGUI" "ok"
expect "profile get-int vehicle_0_speed_price" "ok 150"

echo "disk-full: filling the disk"
dd if=/dev/zero of="$mnt/filler" bs=1k 2>/dev/null || true
# tmpfs counts whole pages: top up byte by byte until not one more fits.
while printf 'x' >>"$mnt/filler" 2>/dev/null; do :; done
df -k "$mnt" | tail -n 1

expect "call DialogController UpgradeSpeedClick" "ok"
expect "active Dialogs/UpgradeSpeed" "ok true"
expect "call DialogController BuySpeedClick" "ok"
expect "active Dialogs/UpgradeSpeed" "ok false"
# Nothing of the upgrade was saved, the game shows and uses what it had, and the player is told.
expect "active SaveFailureNotice" "ok true"
expect "field SaveFailureNotice/Box/Message Text text" 'ok "Could not save: the disk is full\. Nothing was bought\."'
expect "profile get-int coins" "ok 100000"
expect "profile get-float vehicle_0_speed" "ok 100"
expect "profile get-int vehicle_0_speed_price" "ok 150"
expect "field GarageUI/CoinBar/Coins Text text" 'ok "100000"'
expect "profile set-int coins 1" "error: write failed"
expect "frames 120" "ok frame .*"
# A scene change (the journal is folded into the file then) and back.
expect "call NavigationController Back" "ok"
expect "wait-scene Menu 3" "ok Menu at .*"
expect "tap MenuCanvas/PlayButton" "ok"
expect "wait-scene Garage 3" "ok Garage at .*"
expect "field GarageUI/CoinBar/Coins Text text" 'ok "100000"'

echo "disk-full: freeing space"
rm -f "$mnt/filler"
expect "call DialogController UpgradeSpeedClick" "ok"
expect "call DialogController BuySpeedClick" "ok"
expect "profile get-int coins" "ok 99850"
expect "profile get-int vehicle_0_speed_price" "ok 200"
expect "field GarageUI/CoinBar/Coins Text text" 'ok "99850"'
expect "quit" "ok"
# The one error answer above was the refused save, so the driver ends with its error status.
rc=0
wait "$game_pid" || rc=$?
[ "$rc" -eq 2 ] || fail "the game exited with $rc"
game_pid=

echo "disk-full: what the game logged"
grep "profile store" "$err" | sed 's/^/  /' || true
saves=$(grep -c "profile store: could not save" "$err" || true)
[ "$saves" -ge 1 ] || fail "no log line about the failed save"
grep -q "could not save .*disk is full" "$err" || fail "the log line does not say the disk is full"
# One line for the run of failures; the scene change's journal folding would have its own.
[ "$saves" -eq 1 ] || fail "$saves lines about failed saves, expected 1"
grep -q "profile store: saving works again" "$err" || fail "no log line when saving worked again"
if grep -qiE "terminate|abort|segmentation" "$err"; then fail "the game crashed"; fi

echo "disk-full: the game killed on a full disk, with saves in its journal, and started again"
coproc GAME { exec "$game" --headless --scene Garage --script - --profile "$profile" 2>>"$err"; }
game_pid=$GAME_PID
expect "profile set-int coins 99800" "ok"
expect "profile set-int selected_level 3" "ok"
dd if=/dev/zero of="$mnt/filler" bs=1k 2>/dev/null || true
while printf 'x' >>"$mnt/filler" 2>/dev/null; do :; done
{ kill -KILL "$game_pid" && wait "$game_pid"; } 2>/dev/null || true
game_pid=
[ -e "$profile-wal" ] || fail "no journal left by the killed game"
answers=$(printf 'profile get-int coins\nprofile get-int selected_level\n' |
  "$game" --headless --scene Menu --script - --profile "$profile" 2>>"$err") || rc=$?
echo "$answers" | sed 's/^/  /'
[ "$answers" = $'ok 99800\nok 3' ] || fail "the profile after a restart on a full disk: $answers"
left=$(ls "$mnt" | grep -v -x -e profile.db -e profile.db-wal -e filler || true)
[ -z "$left" ] || fail "left on the disk: $left"
rm -f "$mnt/filler"

echo "disk-full: a new start of the game with space again"
answers=$(printf 'profile get-int coins\nprofile get-int vehicle_0_speed_price\n' |
  "$game" --headless --scene Menu --script - --profile "$profile" 2>>"$err")
echo "$answers" | sed 's/^/  /'
[ "$answers" = $'ok 99800\nok 200' ] || fail "the profile after a restart: $answers"
check=$(sqlite3 "$profile" "PRAGMA integrity_check" 2>&1 || true)
echo "  integrity_check: $check"
[ "$check" = ok ] || fail "integrity check: $check"

if [ "$failures" -ne 0 ]; then
  echo "disk-full: $failures check(s) failed" >&2
  exit 1
fi
echo "disk-full: ok"
