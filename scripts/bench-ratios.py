#!/usr/bin/env python3
"""Prints the project-against-peer table of bench.sh from the benchmark
programs' JSON reports (median CPU time of each benchmark, the manual time
of those that time themselves)."""
import json
import pathlib
import statistics
import sys

# work, project benchmark, peer benchmark, goal (largest ratio, or for
# throughput pairs the smallest MB/s given as "MB/s>=N").
PAIRS = [
    ("pool pair 16 B", "BM_PoolPair/16", "BM_MallocPair/16", 1.0),
    ("pool pair 48 B", "BM_PoolPair/48", "BM_MallocPair/48", 1.0),
    ("pool pair 128 B", "BM_PoolPair/128", "BM_MallocPair/128", 1.0),
    ("pool batch 16 B", "BM_PoolBatch/16", "BM_MallocBatch/16", 1.0),
    ("pool batch 48 B", "BM_PoolBatch/48", "BM_MallocBatch/48", 1.0),
    ("pool shuffled batch 16 B", "BM_PoolShuffledBatch/16", "BM_MallocShuffledBatch/16", 1.0),
    ("pool shuffled batch 48 B", "BM_PoolShuffledBatch/48", "BM_MallocShuffledBatch/48", 1.0),
    ("pool churn 16 B", "BM_PoolChurn/16", "BM_MallocChurn/16", 1.0),
    ("pool churn 48 B", "BM_PoolChurn/48", "BM_MallocChurn/48", 1.0),
    ("vector push back, 16 B struct", "PushBack<xCEngineVector<xSPoint>, xSPoint>",
     "PushBack<xCStdVector<xSPoint>, xSPoint>", 1.1),
    ("vector pop back, 16 B struct, against std::vector shrinking at the same counts",
     "RemoveLast<xCEngineVector<xSPoint>, xSPoint>", "RemoveLast<xCStdShrinkingVector<xSPoint>, xSPoint>", 1.1),
    (".xt load 1k objects against JSON parse and build", "BM_XtRead/1000", "BM_JsonReadAndBuild/1000", 1.0),
    (".xt load 10k objects against JSON parse and build", "BM_XtRead/10000", "BM_JsonReadAndBuild/10000", 1.0),
    (".xt load 100k objects against JSON parse and build", "BM_XtRead/100000", "BM_JsonReadAndBuild/100000", 1.0),
    (".xb load 1k objects against JSON parse and build", "BM_XbLoad/1000", "BM_JsonParseAndBuild/1000", 1.0),
    (".xb load 10k objects against JSON parse and build", "BM_XbLoad/10000", "BM_JsonParseAndBuild/10000", 1.0),
    (".xb load 100k objects against JSON parse and build", "BM_XbLoad/100000", "BM_JsonParseAndBuild/100000", 1.0),
    ("matrix product a[i] then b, against GLM b * a[i]", "BM_OursMatrix4Mul", "BM_GlmMat4Mul", 1.0),
    ("matrix product b then a[i], against GLM a[i] * b", "BM_OursMatrix4MulOther", "BM_GlmMat4MulOther", 1.0),
    ("point transform against GLM", "BM_OursTransformPoint", "BM_GlmTransformPoint", 1.0),
    ("direction transform against GLM", "BM_OursTransformDirection", "BM_GlmTransformDirection", 1.0),
    ("four-lane sine and cosine against libm", "BM_OursSinCos4", "BM_LibmSinCos", 1.0),
    ("format floats against fmt {:g} on doubles", "FloatsX", "FloatsFmt", 1.0),
    ("format floats against fmt {} on floats", "FloatsX", "FloatsFmtShortest", 1.0),
    ("format floats into a new string against fmt::format", "FloatsXNewString", "FloatsFmtNewString", 1.0),
    ("format a text line into a new string against fmt::format", "TextXNewString", "TextFmtNewString", 1.0),
    ("ribbon through 10,000 points against vector writes", "BM_RibbonThrough10000Points",
     "BM_PlainVertexWrites/20000", 2.0),
    ("ring of 4,096 divisions against vector writes", "BM_RingOf4096Divisions", "BM_PlainVertexWrites/8194", 2.0),
    ("3-D text build, 64 characters, against the font's mesh", "BM_3dTextBuild64", "BM_FontBuildMesh64", 1.5),
    ("500 shadow blobs against 500 ray casts", "BM_ShadowBlobs500", "BM_RayCasts500", 1.5),
    ("text rects, 1,000 ASCII characters on one line, against summed advances",
     "BM_BuildRectsWrapped300/accented:0/wrapped:0", "BM_SumAdvances/accented:0", 2.0),
    ("text rects, 1,000 ASCII characters wrapped at 300 px, against summed advances",
     "BM_BuildRectsWrapped300/accented:0/wrapped:1", "BM_SumAdvances/accented:0", 2.0),
    ("text rects, 1,000 accented characters on one line, against summed advances",
     "BM_BuildRectsWrapped300/accented:1/wrapped:0", "BM_SumAdvances/accented:1", 2.0),
    ("text rects, 1,000 accented characters wrapped at 300 px, against summed advances",
     "BM_BuildRectsWrapped300/accented:1/wrapped:1", "BM_SumAdvances/accented:1", 2.0),
    ("detect component, 10,000 points, against the plain loop of the same work",
     "BM_DetectComponent", "BM_DetectPlainLoop", 1.2),
    ("sound mix of 64 3-D channels, one 1/60 s step, against a plain loop", "BM_FModMix64Channels",
     "BM_PlainMix64Channels", 1.3),
    ("10 s stereo WAV createSound against sf_readf_short", "BM_FModCreateSound10sStereo",
     "BM_SndfileReadShort10sStereo", 1.2),
    ("one navigation tile, 2,048 triangles and 3 marks, against raw Recast", "BM_BuildTileMesh",
     "BM_RawRecastTile", 1.1),
    ("3 x 3 navigation ring rebuild against raw remove, build and add", "BM_RingRebuild", "BM_RawRingRebuild", 1.1),
    ("path request along 249 polygons against raw Detour", "BM_RequestFindPath", "BM_RawFindPath", 1.1),
    ("navigation flags at a position over 3 meshes against raw Detour", "BM_WorldFindFlags", "BM_RawFindFlags", 1.1),
    ("nearest polygon, 1,000 searches, against raw Detour on a kept query", "BM_MeshNearestPoly1000",
     "BM_RawNearestPoly1000", 1.2),
    ("10 characters of 40 bones, one frame, against plain GLM", "BM_BlendNodesFrame", "BM_PlainGlmFrame", 1.3),
    ("10 cinematics of 50 blocs, 300 steps, against plain spans", "BM_CinematicPlayers", "BM_PlainSpans", 1.3),
    ("20 animatics players of 40 bones and 10-bloc cinematics, one frame, against plain nodes", "BM_AnimaticsPlayers",
     "BM_PlainAnimatics", 1.15),
    ("300-window menu frame against a plain walk", "BM_MenuFrame_Toolkit", "BM_MenuFrame_Plain", 1.5),
    ("label title change in a 200-window tree against a plain pass", "BM_TitleChange_Toolkit",
     "BM_TitleChange_Plain", 4.0),
    ("50 wrapped labels against text wrapped once", "BM_WrappedLabels_Toolkit", "BM_WrappedLabels_Plain", 1.3),
    ("pointer frame over a menu against a plain hover, quit and tooltip walk", "BM_PointerFrame_Toolkit",
     "BM_PointerFrame_Plain", 2.0),
    ("emitter object frame, 10,000 particles, against a plain vector loop", "BM_ParticleEmitterObjectFrame/10000",
     "BM_ParticlePlainVectorFrame/10000", 1.3),
    ("emitter object frame, 10,000 particles, against a plain structure-of-arrays loop",
     "BM_ParticleEmitterObjectFrame/10000", "BM_ParticlePlainSoaFrame/10000", 2.0),
    ("emitter object frame, 50,000 particles, against a plain structure-of-arrays loop",
     "BM_ParticleEmitterObjectFrame/50000", "BM_ParticlePlainSoaFrame/50000", 2.0),
    ("10,000 billboards through the view layer against plain GLES 2", "BM_GlParticlesViewLayer",
     "BM_GlParticlesPlainGles2", 1.25),
    # Rows of other work follow here, one block each.
]
# The editor's tree view against a plain vector-of-children tree.
PAIRS += [
    ("tree view build, 10,000 items in one batch of adds, against a plain tree", "BM_TreeViewBuildBatched",
     "BM_PlainTreeBuild", 2.0),
]
# The lens layer against a plain loop building the same quads.
PAIRS += [
    ("lens layer frame, 50 halos in 5 batches, against a plain quad loop", "BM_LensLayerFrame", "BM_LensPlainLoop",
     1.3),
]
# Physics against raw Bullet doing the same work: kept at parity.
PAIRS += [
    ("physics world step, box scene, against raw Bullet", "BM_EngineStep/mesh:0", "BM_RawBulletStep/mesh:0", 1.1),
    ("physics world step, collision-mesh scene, against raw Bullet", "BM_EngineStep/mesh:1",
     "BM_RawBulletStep/mesh:1", 1.1),
    ("physics ray casts, box scene, against raw Bullet", "BM_EngineRayCasts/mesh:0", "BM_RawBulletRayCasts/mesh:0",
     1.1),
    ("physics ray casts, collision-mesh scene, against raw Bullet", "BM_EngineRayCasts/mesh:1",
     "BM_RawBulletRayCasts/mesh:1", 1.1),
    ("rigid boxes step against raw Bullet", "BM_EngineBoxesStep", "BM_RawBulletBoxesStep", 1.1),
    ("character walk against raw Bullet", "BM_EngineCharacterWalk", "BM_RawBulletCharacterWalk", 1.1),
]
# The light-map caster against Embree 3 with a filter dropping the hits ours
# does not count (benchmarks left out when Embree is not installed).
PAIRS += [
    ("light-map nearest-hit casts, 72 triangles, against Embree", "BM_LmRoomOctreeNearest", "BM_LmRoomEmbreeNearest",
     2.0),
    ("light-map nearest-hit casts, 20,588 triangles, against Embree", "BM_LmClutteredOctreeNearest",
     "BM_LmClutteredEmbreeNearest", 2.0),
    ("light-map shadow casts, 72 triangles, against Embree", "BM_LmRoomOctreeShadow", "BM_LmRoomEmbreeShadow", 2.0),
    ("light-map shadow casts, 20,588 triangles, against Embree", "BM_LmClutteredOctreeShadow",
     "BM_LmClutteredEmbreeShadow", 2.0),
    ("light-map bake of the test room at 5 cm lumels, one thread, against Embree's caster",
     "BM_LmDemoRoomBakeOctree", "BM_LmDemoRoomBakeEmbree", 1.3),
    ("50 occluders' plane sets and 2,000 boxes culled against them", "BM_KmOccludersCull", "BM_PlainOccludersCull", 1.3),
]
# The game scene's sanity step (200 zones, 10 ghosts) and one frame of 20
# ghosts among 20 light zones, each against plain loops over the same data.
PAIRS += [
    ("sanity step, 150 dark and 50 light zones, 10 ghosts, against a plain loop", "BM_KmSanityStep",
     "BM_PlainSanityFrame", 1.5),
    ("20 ghosts among 20 light zones, one frame, against plain arrays", "BM_KmGhostsFrame", "BM_PlainGhostsFrame", 1.3),
]
# The worst tap of tap-to-move (a far wall, some 350 walk-back rays, all 16
# path attempts) against raw Detour and raw Bullet.
PAIRS += [
    ("worst tap, 350 walk-back rays and 16 path attempts, against raw Detour and Bullet", "BM_HeroWorstTap",
     "BM_RawWorstTap", 1.2),
]
# The quad-tree against the flat grid answering the same queries over the
# same agents, at each size.
PAIRS += [
    ("quad-tree query, 1k agents, against the flat grid", "BM_QuadTree2Query/1000", "BM_FlatGridQuery/1000", 3.0),
    ("quad-tree query, 100k agents, against the flat grid", "BM_QuadTree2Query/100000", "BM_FlatGridQuery/100000",
     2.5),
]
# Growth with size: (work, benchmark at the small size, its item count, at
# the large size, its item count, goal): the ratio of the times per item.
# Shown without a goal: a slow small case would flatter the ratio.
GROWTH = [
    ("quad-tree query per agent, 1k -> 100k at constant density", "BM_QuadTree2Query/1000", 1000,
     "BM_QuadTree2Query/100000", 100000, None),
    ("quad-tree query per agent, 1k -> 1M at constant density", "BM_QuadTree2Query/1000", 1000,
     "BM_QuadTree2Query/1000000", 1000000, None),
]
# What any structure can do at those sizes: a flat grid indexed directly, giving
# the same answers (no goal; its growth is the memory hierarchy's).
GROWTH += [
    ("flat grid query per agent, 1k -> 100k, the quad-tree's yardstick", "BM_FlatGridQuery/1000", 1000,
     "BM_FlatGridQuery/100000", 100000, None),
    ("flat grid query per agent, 1k -> 1M, the quad-tree's yardstick", "BM_FlatGridQuery/1000", 1000,
     "BM_FlatGridQuery/1000000", 1000000, None),
]
# Figures without a peer: work, benchmark.
FIGURES = [
    ("tree view build, 10,000 items add by add", "BM_TreeViewBuild"),
    ("200 facing texts, one main step", "BM_FacingTexts200MainStep"),
    ("extent containment of 10,000 points already in its frame", "BM_DetectFloorContainsPoint"),
    ("quad-tree query, 1k agents, per agent", "BM_QuadTree2Query/1000", 1000),
    ("quad-tree query, 10k agents, per agent", "BM_QuadTree2Query/10000", 10000),
    ("quad-tree query, 100k agents, per agent", "BM_QuadTree2Query/100000", 100000),
    ("quad-tree query, 1M agents, per agent", "BM_QuadTree2Query/1000000", 1000000),
    ("flat grid query, 1k agents, per agent", "BM_FlatGridQuery/1000", 1000),
    ("flat grid query, 100k agents, per agent", "BM_FlatGridQuery/100000", 100000),
    ("flat grid query, 1M agents, per agent", "BM_FlatGridQuery/1000000", 1000000),
    ("apparition's body-particle bones of a 60-bone skeleton, one update", "BM_KmGirlBoneEmission60"),
]
# Throughput: benchmark, goal in MB/s.
RATES = [
    ("UTF-8 decoding, mixed scripts", "DecodeFromUtf8/0", 400.0),
    ("UTF-8 decoding, mostly ASCII", "DecodeFromUtf8/1", 1500.0),
    ("byte loop, mixed scripts (bound)", "ByteLoop/0", None),
]


def load(folder):
    # A benchmark run in several processes (several reports) takes the median of their medians; the
    # reports' own tables are kept for the pairs' ratios.
    times, rates, reports = {}, {}, []
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        try:
            report = json.loads(path.read_text())
        except ValueError:
            continue
        own = {}
        reports.append(own)
        for bench in report.get("benchmarks", []):
            if bench.get("aggregate_name") != "median":
                continue
            name = bench["run_name"]
            # Manual time is the timed part alone; CPU time would add the untimed set-up.
            key = "real_time" if name.endswith("/manual_time") else "cpu_time"
            own[name] = bench[key] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[bench["time_unit"]]
            times.setdefault(name, []).append(own[name])
            if "bytes_per_second" in bench:
                rates.setdefault(name, []).append(bench["bytes_per_second"] / 1e6)
    return ({name: statistics.median(values) for name, values in times.items()},
            {name: statistics.median(values) for name, values in rates.items()}, reports)


def paired_ratio(reports, ours, peer, a, b):
    # Both sides in several processes: the median of each process's own ratio, as the two sides of a
    # process share its address layout; else the ratio of the medians.
    paired = [own_a / own_b for own in reports
              for own_a, own_b in [(find(own, ours), find(own, peer))] if own_a is not None and own_b]
    return statistics.median(paired) if len(paired) > 1 else a / b


def find(table, name):
    # The exact name first; benchmarks of manual time carry suffixes.
    if name in table:
        return table[name]
    for key, value in table.items():
        if key.startswith(name + "/"):
            return value
    return None


def ns(value):
    return f"{value / 1000:.1f} us" if value >= 100000 else f"{value:.1f} ns"


def main():
    times, rates, reports = load(sys.argv[1])
    rows = [("work", "project", "peer", "ratio", "goal", "")]
    misses, missing = [], []

    def judge(work, ok):
        if ok is None:
            missing.append(work)
            return "no figure"
        if not ok:
            misses.append(work)
            return "MISS"
        return ""

    for work, ours, peer, goal in PAIRS:
        a, b = find(times, ours), find(times, peer)
        if a is None or b is None:
            rows.append((work, "-", "-", "-", f"<= {goal}", judge(work, None)))
            continue
        r = paired_ratio(reports, ours, peer, a, b)
        rows.append((work, ns(a), ns(b), f"{r:.2f}", f"<= {goal}", judge(work, r <= goal)))
    for work, small, n_small, large, n_large, goal in GROWTH:
        a, b = find(times, small), find(times, large)
        goal_text = f"<= {goal}" if goal else ""
        if a is None or b is None:
            rows.append((work, "-", "-", "-", goal_text, judge(work, None) if goal else ""))
            continue
        per_small, per_large = a / n_small, b / n_large
        ratio = per_large / per_small
        rows.append((work, ns(per_large), ns(per_small), f"{ratio:.2f}", goal_text,
                     judge(work, ratio <= goal) if goal else ""))
    for figure in FIGURES:
        work, name = figure[0], figure[1]
        count = figure[2] if len(figure) > 2 else 1
        t = find(times, name)
        rows.append((work, ns(t / count) if t is not None else "-", "", "", "", ""))
    for work, name, goal in RATES:
        r = find(rates, name)
        verdict = judge(work, None if not r else r >= goal) if goal else ""
        rows.append((work, f"{r:.0f} MB/s" if r else "-", "", "", f">= {goal:.0f} MB/s" if goal else "", verdict))
    widths = [max(len(row[i]) for row in rows) for i in range(6)]
    for row in rows:
        print("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)).rstrip())
    print()
    print(f"{len(misses)} of {len(PAIRS) + sum(1 for g in GROWTH if g[5]) + sum(1 for r in RATES if r[2])} rows miss their goal"
          + (":" if misses else "."))
    for work in misses:
        print(f"  miss: {work}")
    for work in missing:
        print(f"  no figure: {work}")


# The launcher's room: its frame and start against their peers, and its peak
# resident memory against the plain GLES 2 program's (the peak_MiB counters),
# a difference in MiB.
PAIRS += [
    ("demo room frame, wall time, 640x360 on llvmpipe, against a plain GLES 2 program of its five draws",
     "BM_RoomFrameWall/Launcher", "BM_RoomFrameWall/PlainGles", 1.15),
    ("demo room frame, wall time, against the plain program on the pipeline's road (its target and anti-aliased copy)",
     "BM_RoomFrameWall/Launcher", "BM_RoomFrameWall/PlainGlesPipeline", 1.15),
    ("start to the room's first frame against the plain GLES 2 program's first frame",
     "BM_StartToFirstFrame/Launcher", "BM_StartToFirstFrame/PlainGles", 1.25),
]
# An empty Godot 3 headless scene loads no GL: a figure beside the plain program's.
FIGURES += [("start to an empty Godot 3 headless scene's first frame", "BM_StartToFirstFrame/Godot")]
PEAKS = [
    ("peak memory of the room run, 120 frames, against the plain GLES 2 program", "BM_RoomPeakMemory/Launcher",
     "BM_RoomPeakMemory/PlainGles", 8.0),
    ("peak memory of the room run, 120 frames, against the plain program on the pipeline's road",
     "BM_RoomPeakMemory/Launcher", "BM_RoomPeakMemory/PlainGlesPipeline", 8.0),
    ("peak memory of the room run, 600 frames, against the plain GLES 2 program", "BM_RoomPeakMemory/Launcher600",
     "BM_RoomPeakMemory/PlainGles600", 12.0),
    ("what the room grows from 60 to 600 frames", "BM_RoomPeakMemory/Launcher600",
     "BM_RoomPeakMemory/Launcher60", 2.0),
]
# The room's CPU time per frame through the game's pipeline against the plain program on the same road;
# the GL calls of one frame of each (the gl_calls_per_frame counters) follow the table.
PAIRS += [
    ("demo room frame, CPU time, through the game's pipeline against a plain GLES 2 program of the same passes",
     "BM_RoomPipelineCpu/Launcher", "BM_RoomPipelineCpu/PlainGles", 1.5),
]
# The boot to the title page's first frame on the wall clock (a cooking run on a fixed step of 1/30 s)
# against the plain program's first frame, and the peak memory of the first part of the README's walk
# through the house (to 32 s: the new game, the dark half, the match, the ghost's attack and death)
# against the plain program's over 600 frames.
PAIRS += [
    ("boot to the title page's first frame, wall time, against the plain GLES 2 program's first frame",
     "BM_BootToTitleWall/Launcher", "BM_BootToTitleWall/PlainGles", 1.5),
]
PEAKS += [
    ("peak memory of the walk through the house, its first 32 s, against the plain GLES 2 program",
     "BM_WalkPeakMemory/Launcher", "BM_WalkPeakMemory/PlainGles", 16.0),
]
CALLS = [("GL calls per room frame, the game's pipeline", "BM_RoomPipelineCpu/Launcher"),
         ("GL calls per room frame, the plain GLES 2 program", "BM_RoomPipelineCpu/PlainGles")]
_print_table = main


def main():
    _print_table()
    # The medians' memory peaks and GL calls a frame, from one read of the reports.
    peaks, calls = {}, {}
    for path in pathlib.Path(sys.argv[1]).glob("*.json"):
        try:
            report = json.loads(path.read_text())
        except ValueError:
            continue
        for bench in report.get("benchmarks", []):
            if bench.get("aggregate_name") != "median":
                continue
            if "peak_MiB" in bench:
                peaks[bench["run_name"]] = bench["peak_MiB"]
            if "gl_calls_per_frame" in bench:
                calls[bench["run_name"]] = bench["gl_calls_per_frame"]
    for work, ours, peer, goal in PEAKS:
        a, b = find(peaks, ours), find(peaks, peer)
        if a is None or b is None:
            print(f"{work}: -  (goal <= +{goal} MB)")
            continue
        verdict = "meets" if a - b <= goal else "misses"
        print(f"{work}: {a:.1f} MiB against {b:.1f} MiB, {a - b:+.1f} MiB, goal <= +{goal} MiB: {verdict}")
    for work, name in CALLS:
        value = find(calls, name)
        print(f"{work}: " + ("-" if value is None else f"{value:.0f}"))

if __name__ == "__main__":
    main()
