#!/usr/bin/env bash
# Builds the release tree, runs the benchmarks that have a peer pinned to one
# core (medians of repeated runs), and prints one table: work, project, peer,
# ratio (project / peer time, lower is better) and goal.
#   bench.sh [CORE]     CORE: the core to pin to (default 2)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
core=${1:-2}
"$top/scripts/build.sh" release
bench="$top/build/release/Bench"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$core")
run() {
  local program=$1 filter=$2
  "${pin[@]}" "$bench/$program" --benchmark_filter="$filter" --benchmark_repetitions=7 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$out/$program.json" 2>/dev/null
}
run xKernelBench 'BM_(Pool|Malloc)|PushBack|RemoveLast|ByteLoop|DecodeFromUtf8'
run xBasisBench 'BM_Xt(Read)|BM_JsonReadAndBuild|BM_XbLoad|BM_JsonParseAndBuild'
run xMathBench 'BM_(Ours|Glm|Libm)'
python3 "$top/scripts/bench-ratios.py" "$out"
