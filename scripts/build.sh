#!/usr/bin/env bash
# Configures and builds one build tree, or some of its targets:
#   build.sh release|asan [TARGET...]
#   JOBS=N build.sh ...     build with N jobs (default: every core)
# The sanitizer tree is the tests' tree: it builds no benchmark program.
set -euo pipefail
kind=${1:-release}
[ $# -gt 0 ] && shift
top=$(cd "$(dirname "$0")/.." && pwd)
dir="$top/build/$kind"
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DX_SANITIZE=OFF) ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DX_SANITIZE=ON -DX_BUILD_BENCH=OFF) ;;
  *) echo "usage: build.sh release|asan [TARGET...]" >&2; exit 2 ;;
esac
cmake -S "$top" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}" "${targets[@]}"
