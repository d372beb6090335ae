#!/usr/bin/env bash
# Storms of a device's life cycles on the bundled game: CYCLES (default 50) of
# each of home and return, rotation (made again, and handled with
# --config-changes), focus loss and window loss, on the title page and in
# the house, on a built tree (default: the sanitizer one). A run passes with
# exit 0, no sanitizer report, no error line, no refused event, no more open
# files at the end than before the game was loaded and none named left open;
# the peak memory and the resident memory sampled every ten seconds are
# printed.
#   scripts/life-storms.sh [asan|release] [CYCLES]
# Needs the tree's kestrelmoor, libKestrelMoor.so and Data (scripts/build.sh
# TREE kestrelmoor KestrelMoor) and xvfb-run when there is no display.
set -uo pipefail
kind=${1:-asan}
cycles=${2:-50}
top=$(cd "$(dirname "$0")/.." && pwd)
tree="$top/build/$kind"
[ -x "$tree/kestrelmoor" ] && [ -f "$tree/libKestrelMoor.so" ] && [ -d "$tree/Data/obb" ] ||
  { echo "life-storms: build $tree first (kestrelmoor KestrelMoor)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run=()
[ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 1280x1024x24")
failed=0

# One storm: the place (title, house), the cycle's name and events.
storm() {
  local place=$1 name=$2 flags=$3; shift 3
  local script="$work/script.txt" log="$work/$place-$name.log" at=3000 i event
  : > "$script"
  for ((i = 0; i < cycles; ++i)); do
    for event in "$@"; do
      echo "$at $event" >> "$script"
      at=$((at + 200))
    done
  done
  echo "$((at + 2000)) quit" >> "$script"
  local args="-kmcook"
  [ "$place" = house ] && args="-kmcook -kmsave=NewGame.xb"
  rm -rf "$work/data"
  local extra=()
  [ -n "$flags" ] && extra=("$flags")
  "${run[@]}" "$tree/kestrelmoor" --library "$tree/libKestrelMoor.so" --data "$work/data" --size 640x360 \
    --script "$script" --fixed-fps 30 --args "$args" --assets "$tree/Data/assets" --obb "$tree/Data/obb" \
    "${extra[@]}" > "$log" 2>&1 &
  local pid=$! rss="" n=0
  # The resident memory of the game's process, sampled as the storm goes.
  while kill -0 "$pid" 2> /dev/null; do
    local game
    game=$(pgrep -n -f "^$tree/kestrelmoor --library" 2> /dev/null || true)
    if [ -n "$game" ] && [ $((n % 20)) -eq 0 ]; then
      rss="$rss $(awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$game/status" 2> /dev/null)"
    fi
    n=$((n + 1))
    sleep 0.5
  done
  wait "$pid"
  local rc=$? problems=""
  [ $rc -ne 0 ] && problems="$problems exit=$rc"
  grep -q "Sanitizer\|runtime error:" "$log" && problems="$problems sanitizer-report"
  grep -q "^E/" "$log" && problems="$problems error-line"
  grep -q "refused" "$log" && problems="$problems refused"
  grep -q "^kestrelmoor: left open:" "$log" && problems="$problems left-open"
  local files
  files=$(sed -n 's/^kestrelmoor: open files: \([0-9]*\) (\([0-9]*\) before.*/\1 \2/p' "$log")
  if [ -n "$files" ] && [ "${files% *}" -gt "${files#* }" ]; then
    problems="$problems open-files=${files% *}>${files#* }"
  fi
  local peak
  peak=$(sed -n 's/^kestrelmoor: peak memory: \([0-9]*\) KiB/\1/p' "$log")
  printf '%-6s %-22s %s cycles: %s (peak %s MiB; resident MiB sampled:%s)\n' "$place" "$name" "$cycles" \
    "${problems:-ok}" "$(( ${peak:-0} / 1024 ))" "$rss"
  if [ -n "$problems" ]; then
    failed=1
    cp "$log" "$top/build/$kind/life-storm-$place-$name.log"
    echo "  log kept: build/$kind/life-storm-$place-$name.log"
  fi
}

for place in title house; do
  storm "$place" home "" home return
  storm "$place" rotation "" rotate
  storm "$place" rotation-handled --config-changes rotate
  storm "$place" focus "" focus-lost focus-gained
  storm "$place" window "" window-lost window-new
done
exit $failed
