#!/usr/bin/env bash
# Installs what is missing, builds what the run needs in the release tree
# (the game library, the launcher, and the bundled demo data with the tool
# that writes it, build/release/Data, which the launcher runs on by
# default; no test or benchmark) and runs the game through its launcher;
# without a desktop under a virtual X server, for a number of frames, the
# last of which it writes beside the launcher (build/release/last-frame.png)
# and names. Extra arguments go to the launcher (kestrelmoor --help lists
# them).
#   JOBS=N run.sh ...          build with N jobs (default: every core)
#   KM_LAUNCHER=PATH run.sh    run that launcher (of its own build tree) and build nothing
# The launcher runs in the foreground: Ctrl-C finishes the game cleanly.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
launcher=${KM_LAUNCHER:-}
if [ -z "$launcher" ]; then
  "$top/scripts/install-deps.sh"
  "$top/scripts/build.sh" release KestrelMoor kestrelmoor xDemoDataTree
  launcher="$top/build/release/kestrelmoor"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$launcher" "$@"
fi
# Nobody sees a headless run: it ends after 120 frames, and a smaller window
# keeps llvmpipe's colour and depth buffers small (about 6 MiB less than
# 1280x720). Nobody can answer the boot's save warning either: the game runs
# as a cooking run ("-kmcook": splashes of a tenth of a second, no warning),
# so that the title page comes within the frames. --frames, --size, --args
# and --screenshot override these.
frames=120 size=640x360 defaults=()
shot="$(dirname "$launcher")/last-frame.png"
given=("$@")
for ((i = 0; i < ${#given[@]}; ++i)); do
  case "${given[i]}" in
    --frames) frames=${given[i + 1]:-} given_frames=1 ;;
    --size) size=${given[i + 1]:-} given_size=1 ;;
    --args) given_args=1 ;;
    --screenshot) shot=${given[i + 1]:-} given_shot=1 ;;
  esac
done
[ -n "${given_frames:-}" ] || defaults+=(--frames "$frames")
[ -n "${given_size:-}" ] || defaults+=(--size "$size")
[ -n "${given_args:-}" ] || defaults+=(--args -kmcook)
[ -n "${given_shot:-}" ] || defaults+=(--screenshot "$shot")
command -v Xvfb >/dev/null || { echo "run.sh: Xvfb is missing (Debian package xvfb)" >&2; exit 1; }
echo "No display: running the launcher under a virtual X server ($frames frames, $size)." >&2
# The X server gets a session of its own, out of the terminal's process
# group: Ctrl-C reaches the launcher alone, which ends the game cleanly and
# still needs the display to do so.
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  [ -z "$xvfb" ] || wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for ((i = 0; i < 100; ++i)); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "run.sh: the virtual X server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "run.sh: the virtual X server gave no display" >&2; exit 1; }
status=0
DISPLAY=":$(head -n1 "$work/display")" "$launcher" "${defaults[@]}" "$@" || status=$?
[ "$status" -ne 0 ] || [ ! -f "$shot" ] || echo "The last frame shown is in $shot"
exit "$status"
