#!/usr/bin/env bash
# Installs what is missing, builds the release tree and runs the game through
# its launcher on the bundled data; without a desktop under a virtual X server.
# Extra arguments go to the launcher (kestrelmoor --help lists them).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" release
launcher="$top/build/release/kestrelmoor"
args=()
if [ ! -d "$top/Data" ]; then
  # No bundled data yet: the package then has no assets.
  mkdir -p "$top/build/release/no-assets"
  args+=(--assets "$top/build/release/no-assets")
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$launcher" "${args[@]}" "$@"
fi
echo "No display: running the launcher under xvfb-run (120 frames, 640x360)." >&2
# Nobody sees a headless run: a smaller window keeps llvmpipe's colour and
# depth buffers small (about 6 MiB less than 1280x720). --size overrides it.
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$launcher" --frames 120 --size 640x360 "${args[@]}" "$@"
