#!/usr/bin/env bash
# Configures and builds one build tree, or some of its targets:
#   build.sh release|asan|tsan [TARGET...]
#   JOBS=N build.sh ...     build with N jobs (default: every core)
# The sanitizer tree (asan) is the tests' tree: it builds no benchmark
# program. The thread tree (tsan, ThreadSanitizer) builds what
# scripts/test-threads.sh runs.
set -euo pipefail
kind=${1:-release}
[ $# -gt 0 ] && shift
top=$(cd "$(dirname "$0")/.." && pwd)
dir="$top/build/$kind"
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DX_SANITIZE=OFF) ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DX_SANITIZE=ON -DX_BUILD_BENCH=OFF) ;;
  tsan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DX_SANITIZE=thread -DX_BUILD_BENCH=OFF) ;;
  *) echo "usage: build.sh release|asan|tsan [TARGET...]" >&2; exit 2 ;;
esac
cmake -S "$top" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}" "${targets[@]}"
