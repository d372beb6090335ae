#!/usr/bin/env bash
# Installs what is missing, builds what the run needs in the release tree
# (the game library, the launcher, and the bundled demo data with the tool
# that writes it, build/release/Data, which the launcher runs on by
# default; no test or benchmark) and runs the game through its launcher;
# without a desktop under a virtual X server, for a number of frames. Extra
# arguments go to the launcher (kestrelmoor --help lists them).
#   JOBS=N run.sh ...   build with N jobs (default: every core)
# The launcher runs in the foreground: Ctrl-C finishes the game cleanly.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" release KestrelMoor kestrelmoor xDemoDataTree
launcher="$top/build/release/kestrelmoor"
if [ -n "${DISPLAY:-}" ]; then
  exec "$launcher" "$@"
fi
# Nobody sees a headless run: it ends after 120 frames, and a smaller window
# keeps llvmpipe's colour and depth buffers small (about 6 MiB less than
# 1280x720). Nobody can answer the boot's save warning either: the game runs
# as a cooking run ("-kmcook": splashes of a tenth of a second, no warning),
# so that the title page comes within the frames. --frames, --size and --args
# override these.
frames=120 size=640x360 defaults=()
given=("$@")
for ((i = 0; i < ${#given[@]}; ++i)); do
  case "${given[i]}" in
    --frames) frames=${given[i + 1]:-} given_frames=1 ;;
    --size) size=${given[i + 1]:-} given_size=1 ;;
    --args) given_args=1 ;;
  esac
done
[ -n "${given_frames:-}" ] || defaults+=(--frames "$frames")
[ -n "${given_size:-}" ] || defaults+=(--size "$size")
[ -n "${given_args:-}" ] || defaults+=(--args -kmcook)
echo "No display: running the launcher under xvfb-run ($frames frames, $size)." >&2
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$launcher" "${defaults[@]}" "$@"
