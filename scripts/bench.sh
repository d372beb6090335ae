#!/usr/bin/env bash
# Builds the release tree's benchmark programs, runs the benchmarks that have
# a peer pinned to one core (medians of repeated runs), and prints one table:
# work, project, peer, ratio (project / peer time, lower is better), goal,
# and MISS on the rows past their goal, listed again at the end.
#   bench.sh [CORE]     CORE: the core to pin to (default 2)
#   JOBS=N bench.sh     build with N jobs (default: every core)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
core=${1:-2}
dir="$top/build/release"
programs=(xKernelBench xBasisBench xMathBench xRenderBench xEffectsBench xGlBench xGameBench xPhysicsBench xHostBench
          xNavigationBench xAnimationBench xUIBench)
programs+=(xLightmapBench)
programs+=(xKmGameBench)
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DX_SANITIZE=OFF >/dev/null
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}" --target "${programs[@]}"
bench="$dir/Bench"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$core")
# run PROGRAM FILTER [FLAG...]: extra flags go to the benchmark program. The repetitions of a pair's
# sides are interleaved, so that a shared machine's drifting load falls on both sides alike.
run() {
  local program=$1 filter=$2
  shift 2
  echo "bench.sh: running $program ($(date +%H:%M:%S))" >&2
  "${pin[@]}" "$bench/$program" --benchmark_filter="$filter" --benchmark_repetitions=7 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_format=json \
    "$@" >"$out/$program.json" 2>/dev/null
}
# runs N PROGRAM FILTER [FLAG...]: the program in N processes of 3 repetitions each, one report each. Rows
# whose two sides swing together between processes (the address layout a process lands in) take the
# median over the processes.
runs() {
  local count=$1 program=$2
  shift 2
  for ((i = 1; i <= count; ++i)); do
    run "$program" "$@" --benchmark_repetitions=3
    mv "$out/$program.json" "$out/$program.$i.json"
  done
}
run xKernelBench 'BM_(Pool|Malloc)|PushBack|RemoveLast|ByteLoop|DecodeFromUtf8|^Floats|^Text(X|Fmt)NewString'
runs 5 xBasisBench 'BM_XtRead|BM_JsonReadAndBuild|BM_XbLoad|BM_JsonParseAndBuild'
run xMathBench 'BM_(Ours|Glm|Libm)|BM_QuadTree2Query|BM_FlatGridQuery'
run xRenderBench 'BM_RibbonThrough|BM_RingOf|BM_PlainVertexWrites|BM_BuildRectsWrapped300|BM_SumAdvances'
run xEffectsBench 'BM_Particle(EmitterObject|PlainVector|PlainSoa)Frame'
run xGlBench 'BM_GlParticles'
run xGameBench 'BM_3dTextBuild64|BM_FontBuildMesh64|BM_FacingTexts200|BM_Detect(Component|PlainLoop|FloorContainsPoint)$'
runs 5 xPhysicsBench 'BM_ShadowBlobs500|BM_RayCasts500|BM_(Engine|RawBullet)(Step|RayCasts|BoxesStep|CharacterWalk)'
run xHostBench 'BM_(FMod|Plain)Mix64Channels|BM_FModCreateSound10sStereo|BM_SndfileReadShort10sStereo'
run xNavigationBench 'BM_(BuildTileMesh|RawRecastTile|RingRebuild|RawRingRebuild|RequestFindPath|RawFindPath|WorldFindFlags|RawFindFlags|MeshNearestPoly1000|RawNearestPoly1000)$'
run xAnimationBench 'BM_(BlendNodesFrame|PlainGlmFrame|CinematicPlayers|PlainSpans|AnimaticsPlayers|PlainAnimatics)$'
run xUIBench 'BM_(MenuFrame|TitleChange|WrappedLabels|PointerFrame)_|BM_(TreeView|PlainTree)Build'
# The lens layer's frame (50 halos in 5 batches, every mesh build and buffer refill) against a plain loop
# building the same quads; its own report, beside xGameBench's.
echo "bench.sh: running xGameBench lens layer ($(date +%H:%M:%S))" >&2
"${pin[@]}" "$bench/xGameBench" --benchmark_filter='BM_Lens(LayerFrame|PlainLoop)$' --benchmark_repetitions=7 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_format=json \
  >"$out/xGameBenchLens.json" 2>/dev/null
# The launcher's room frame, its start and its peak memory against the plain GLES 2 program and an empty
# Godot 3 scene (package godot3-server): whole runs on three cores in the bench's own virtual X server
# (Xvfb), project and peer repetitions interleaved.
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}" --target xLauncherRoomBench
echo "bench.sh: running xLauncherRoomBench ($(date +%H:%M:%S))" >&2
room_pin=()
command -v taskset >/dev/null && room_pin=(taskset -c "$core-$((core + 2))")
"${room_pin[@]}" "$bench/xLauncherRoomBench" --benchmark_filter='BM_(RoomFrameWall|StartToFirstFrame|RoomPeakMemory)/' \
  --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$out/xLauncherRoomBench.json" 2>/dev/null || echo "bench.sh: xLauncherRoomBench failed" >&2
# The room's CPU time per frame through the game's pipeline against the plain program taking the same
# off-screen road with the same passes and shaders, with the GL calls of a frame of each.
"${room_pin[@]}" "$bench/xLauncherRoomBench" --benchmark_filter='BM_RoomPipelineCpu/' \
  --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$out/xLauncherRoomPipeline.json" 2>/dev/null || echo "bench.sh: BM_RoomPipelineCpu failed" >&2
# The boot to the title page on the wall clock (a cooking run on a fixed step) against the plain program's
# first frame, and the peak memory of the first part of the README's walk through the house against the
# plain program's: their own reports, the walk's runs being long (about half a minute each).
"${room_pin[@]}" "$bench/xLauncherRoomBench" --benchmark_filter='BM_BootToTitleWall/' \
  --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$out/xLauncherBootWall.json" 2>/dev/null || echo "bench.sh: BM_BootToTitleWall failed" >&2
"${room_pin[@]}" "$bench/xLauncherRoomBench" --benchmark_filter='BM_WalkPeakMemory/' \
  --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$out/xLauncherWalkPeak.json" 2>/dev/null || echo "bench.sh: BM_WalkPeakMemory failed" >&2
run xLightmapBench 'BM_Lm(Room|Cluttered)(Octree|Embree)(Nearest|Shadow)$|BM_LmDemoRoomBake(Octree|Embree)/'
# The game scene's sanity step, the ghosts' frame and the occluders' culling against plain loops over
# the same data, and the apparition's choice of bones for her body particles.
run xKmGameBench 'BM_(KmSanityStep|PlainSanityFrame|KmGhostsFrame|PlainGhostsFrame)$|BM_(Km|Plain)OccludersCull$|BM_KmGirlBoneEmission60$'
# The worst tap of tap-to-move against raw Detour and raw Bullet doing the same casts and queries, the
# pair's repetitions interleaved.
echo "bench.sh: running xKmGameBench's taps ($(date +%H:%M:%S))" >&2
"${pin[@]}" "$bench/xKmGameBench" --benchmark_filter='BM_(Hero|Raw)WorstTap$' --benchmark_repetitions=7 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$out/xKmGameTaps.json" 2>/dev/null || echo "bench.sh: the taps failed" >&2
echo "load: $(uptime)"
python3 "$top/scripts/bench-ratios.py" "$out"
