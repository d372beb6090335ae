#!/usr/bin/env bash
# Kills runs of the test game that rewrite a profile, the engine settings and
# the achievements every frame, and the game's progress save, profile and
# options through its saves manager, at random moments, and checks that every
# file is whole (all of one frame) at the next start and that the next run starts.
#   kill-rewrite.sh [build folder] [runs]   (defaults: build/asan, 100)
# The build folder needs the launcher and the test game: build.sh asan (or
# release) builds both. Run by hand; it takes some minutes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build/asan}" && pwd)
runs=${2:-100}
launcher="$build/kestrelmoor"
game="$build/Tests/libxLauncherTestGame.so"
for f in "$launcher" "$game"; do
  [ -e "$f" ] || { echo "kill-rewrite.sh: $f is missing: build the tree first" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$build" "$runs"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kill-rewrite.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files" "$work/assets" "$work/data"
export X_TEST_GAME_REWRITE="$work/files"
# The sanitizer build reports no leaks for a killed process, but one that
# ends normally must still be clean.
# The launcher itself, not a shell around it, so that a kill reaches it.
run() {
  exec "$launcher" --library "$game" --entry xLauncherTestGame_onCreate --assets "$work/assets" \
    --data "$work/data" --size 160x120 "$@"
}

whole=0 damaged=0 unchecked=0 midwrite=0
for ((i = 1; i <= runs; ++i)); do
  log="$work/run$i.log"
  : >"$log"
  (run >"$log" 2>&1) &
  pid=$!
  # Each run checks what the one before left, then rewrites every frame:
  # wait for its check, then kill it some random time into the rewriting.
  for ((t = 0; t < 200; ++t)); do
    grep -q "rewrite check:" "$log" && break
    sleep 0.05
  done
  sleep "0.$(printf '%03d' $((RANDOM % 600)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # A temporary file left behind: the kill landed inside a write.
  [ -n "$(find "$work/files" "$work/data" -name '.*.tmp_*' -print -quit)" ] && midwrite=$((midwrite + 1))
  if grep -q "rewrite check: whole" "$log"; then
    whole=$((whole + 1))
  elif grep -q "rewrite check: damaged" "$log"; then
    damaged=$((damaged + 1))
    grep "rewrite check: damaged" "$log" >&2
  else
    unchecked=$((unchecked + 1))
  fi
done

# The next run after the last kill starts, finds whole files and ends cleanly.
final="$work/final.log"
status=0
# Enough frames for the saves manager to replace each of the game's files.
(run --frames 20 >"$final" 2>&1) || status=$?
final_check=$(grep -o "rewrite check: .*" "$final" || echo "rewrite check: missing")
left=$(find "$work/files" "$work/data" -name '.*.tmp_*' | wc -l)
frames=$(sed -n 's/.*rewrite check: whole, //p' "$final")
echo "kill-rewrite.sh: $runs runs killed at random ($midwrite inside a write); checks at the next start:" \
     "$whole whole, $damaged damaged, $unchecked not reached"
echo "kill-rewrite.sh: final run exit $status, $final_check; temporary files left: $left"
[ -n "$frames" ] && echo "kill-rewrite.sh: last frames on disk: $frames"
[ "$damaged" -eq 0 ] && [ "$unchecked" -eq 0 ] && [ "$status" -eq 0 ] && [ "$left" -eq 0 ] &&
  [[ "$final_check" == "rewrite check: whole"* ]]
