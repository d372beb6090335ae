#!/usr/bin/env bash
# Installs what is missing, builds the release tree and runs the game's main job.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" release
echo "Built the engine libraries into build/release."
echo "The game launcher is not built yet: there is no game to run so far."
