// Light-map segment casts: the octree against the brute force over every
// triangle and against Embree 3 (when installed), on the demo room (72
// triangles) and on the room with a 20,480-triangle icosphere and three boxes
// (20,588). Segments run from a random point in the room along a random
// direction, 6 units long, asking the nearest hit (ambient occlusion) or any
// hit (shadows). Before timing, each benchmark checks that its caster answers
// what the other side of its pair answers.
#include "Bench/Lightmap/xLmEmbreeCaster.h"
#include "Bench/Lightmap/xLmNodesCaster.h"
#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Tests/Support/xLmTestScenes.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
struct xSSegment
{
    xCVec3 m_v3Start;
    xCVec3 m_v3End;
};

// The fixed seed makes each call return the same segments, so the rays checked in
// DifferencesFromOctree are the very ones CastAll times.
std::vector<xSSegment> MakeSegments()
{
    std::mt19937 oRandom(99);
    std::uniform_real_distribution<float> oX(-3.9f, 3.9f), oY(0.1f, 2.9f), oD(-1.0f, 1.0f);
    // The count must stay a power of two, since CastAll wraps its index with a mask of size - 1.
    std::vector<xSSegment> vSegments(4096);
    for (xSSegment& oSegment : vSegments)
    {
        oSegment.m_v3Start = xCVec3(oX(oRandom), oY(oRandom), oX(oRandom));
        xCVec3 v3Dir(oD(oRandom), oD(oRandom), oD(oRandom));
        // A direction too short to normalize becomes straight up, so each segment keeps its length
        // of 6 units.
        v3Dir = v3Dir.GetNormalizedOr(1e-6f, xCVec3(0.0f, 1.0f, 0.0f));
        oSegment.m_v3End = oSegment.m_v3Start + v3Dir * 6.0f;
    }
    return vSegments;
}

// The segments on which two casters give different answers: a hit against
// none, or hit points further apart than 1e-4 (two triangles sharing the
// edge hit may both be right).
unsigned CountDifferences(xILmRayCaster& a, xILmRayCaster& b, std::vector<xSSegment> const& segments, bool any)
{
    unsigned uDifferent = 0;
    for (xSSegment const& oSegment : segments)
    {
        // Each caster gets its own data, because RayCast writes the hit into it and one answer
        // must not leak into the other.
        xLmIntersectData oA(oSegment.m_v3Start, oSegment.m_v3End, 0);
        xLmIntersectData oB(oSegment.m_v3Start, oSegment.m_v3End, 0);
        oA.m_bAnyHit = oB.m_bAnyHit = any;
        bool const bA = a.RayCast(oA);
        // Two misses agree, and count nothing. With any set, the hit points are not compared
        // either, because two casters may rightly stop at different triangles; only hit against
        // none matters then.
        if (bA != b.RayCast(oB))
            ++uDifferent;
        else if (bA && !any && (oA.m_v3HitPoint - oB.m_v3HitPoint).GetNorm() > 1e-4f)
            ++uDifferent;
    }
    return uDifferent;
}

// Which caster a benchmark times, and the other side of its pair.
enum class xECaster
{
    eOctree,
    eNodes,
    eBruteForce,
    eEmbree,
};

// Returns null for eEmbree in a build without X_BENCH_EMBREE. The octree, node and brute force
// casters are available in each build.
std::unique_ptr<xILmRayCaster> MakeCaster(xECaster caster, xCTVector<xCLmTriangleObject> const& triangles)
{
    switch (caster)
    {
    case xECaster::eOctree:
        return std::make_unique<xCLmOctreeRayCaster>(triangles);
    case xECaster::eNodes:
        return std::make_unique<xCLmNodesRayCaster>(triangles);
    case xECaster::eBruteForce:
        return std::make_unique<xCLmBruteForceRayCaster>(triangles);
    case xECaster::eEmbree:
#if X_BENCH_EMBREE
        return std::make_unique<xCLmEmbreeRayCaster>(triangles);
#else
        break;
#endif
    }
    return nullptr;
}

// The differences of the octree against the other caster, counted once per scene and ray kind.
unsigned DifferencesFromOctree(xECaster other, xCTVector<xCLmTriangleObject> const& triangles, bool any)
{
    // The library may call a benchmark function several times while it settles on an iteration
    // count, so the result is kept. Without this the brute force would repeat up to 4,096 ×
    // 20,588, about 84 million, triangle tests per call on the cluttered room. The key holds the
    // array's address and not its content, so the array must neither change nor move while the
    // program runs.
    static std::map<std::tuple<xECaster, void const*, bool>, unsigned> s_mCounts;
    auto const oKey = std::make_tuple(other, static_cast<void const*>(&triangles), any);
    auto const it = s_mCounts.find(oKey);
    if (it != s_mCounts.end())
        return it->second;
    xCLmOctreeRayCaster oOctree(triangles);
    // The pointer is used unchecked below, so other must be a caster this build can make. CastAll
    // tests its own caster before it calls here, and the pairs naming eEmbree as the other side
    // are compiled only with X_BENCH_EMBREE.
    std::unique_ptr<xILmRayCaster> const pOther = MakeCaster(other, triangles);
    unsigned const uCount = CountDifferences(oOctree, *pOther, MakeSegments(), any);
    s_mCounts[oKey] = uCount;
    return uCount;
}

// Makes the caster, checks it against its pair, and only then times it, one segment per iteration.
// A missing caster or any difference skips the benchmark with an error, so no figure is reported
// for a caster that answers otherwise than its pair.
void CastAll(benchmark::State& state, xECaster caster, xECaster other, xCTVector<xCLmTriangleObject> const& triangles,
             bool any)
{
    std::unique_ptr<xILmRayCaster> const pCaster = MakeCaster(caster, triangles);
    if (!pCaster)
    {
        state.SkipWithError("Embree is not installed");
        return;
    }
    // One side of the check is always the octree. When the octree is timed it is compared with
    // other; when another caster is timed, that caster is compared and other is not read. So
    // (eOctree, eBruteForce) and (eBruteForce, eOctree) give the same key and share one count.
    unsigned const uDifferent = DifferencesFromOctree(caster == xECaster::eOctree ? other : caster, triangles, any);
    if (uDifferent)
    {
        state.SkipWithError(("the casters differ on " + std::to_string(uDifferent) + " segments").c_str());
        return;
    }
    // Made before the loop, so that random number generation is not timed.
    std::vector<xSSegment> const vSegments = MakeSegments();
    std::size_t i = 0;
    for (auto _ : state)
    {
        // The mask starts the list again after its last segment: i = 4095 reads the last one, and
        // i = 4096 gives 4096 & 4095 = 0.
        xSSegment const& oSegment = vSegments[i++ & (vSegments.size() - 1)];
        // A cast changes its data, so it is set up anew for each ray; that small cost is in the
        // figures of all the casters alike.
        xLmIntersectData oData(oSegment.m_v3Start, oSegment.m_v3End, 0);
        oData.m_bAnyHit = any;
        benchmark::DoNotOptimize(pCaster->RayCast(oData));
    }
    // kIsRate divides the count by the elapsed time, which turns iterations into rays per second.
    state.counters["rays/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = double(triangles.GetCount());
}

// Filled on the first call and shared by all the room benchmarks. The static array keeps one
// address until the program ends, which the cache in DifferencesFromOctree relies on.
xCTVector<xCLmTriangleObject> const& Room()
{
    static xCTVector<xCLmTriangleObject> s_vTriangles = [] {
        xCTVector<xCLmTriangleObject> v;
        xLmTestAddDemoRoom(v);
        return v;
    }();
    return s_vTriangles;
}

// Static for the same reason as Room(). Its count adds up as 72 for the room, 20 × 4^5 = 20,480
// for the sphere and 3 × 12 = 36 for the boxes.
xCTVector<xCLmTriangleObject> const& Cluttered()
{
    static xCTVector<xCLmTriangleObject> s_vTriangles = [] {
        xCTVector<xCLmTriangleObject> v;
        xLmTestAddClutteredRoom(5, v);
        return v;
    }();
    return s_vTriangles;
}

// The last argument picks the question asked: false for the nearest hit, true for any hit.
void BM_LmRoomOctree(benchmark::State& state)
{
    CastAll(state, xECaster::eOctree, xECaster::eBruteForce, Room(), false);
}
void BM_LmRoomBruteForce(benchmark::State& state)
{
    CastAll(state, xECaster::eBruteForce, xECaster::eOctree, Room(), false);
}
void BM_LmClutteredOctree(benchmark::State& state)
{
    CastAll(state, xECaster::eOctree, xECaster::eBruteForce, Cluttered(), false);
}
void BM_LmClutteredBruteForce(benchmark::State& state)
{
    CastAll(state, xECaster::eBruteForce, xECaster::eOctree, Cluttered(), false);
}
// The octree's node-by-node walk, checked against the flat walk.
void BM_LmRoomOctreeNodes(benchmark::State& state)
{
    CastAll(state, xECaster::eNodes, xECaster::eOctree, Room(), false);
}
void BM_LmClutteredOctreeNodes(benchmark::State& state)
{
    CastAll(state, xECaster::eNodes, xECaster::eOctree, Cluttered(), false);
}
// The shadow variants ask for any hit, so their check compares only hit against none.
void BM_LmRoomOctreeNodesShadow(benchmark::State& state)
{
    CastAll(state, xECaster::eNodes, xECaster::eOctree, Room(), true);
}
void BM_LmClutteredOctreeNodesShadow(benchmark::State& state)
{
    CastAll(state, xECaster::eNodes, xECaster::eOctree, Cluttered(), true);
}

#if X_BENCH_EMBREE
// The pairs against Embree: the octree side checks against Embree too.
void BM_LmRoomOctreeNearest(benchmark::State& state)
{
    // Times the same work as BM_LmRoomOctree; what changes is the caster it is checked against.
    CastAll(state, xECaster::eOctree, xECaster::eEmbree, Room(), false);
}
void BM_LmRoomEmbreeNearest(benchmark::State& state)
{
    CastAll(state, xECaster::eEmbree, xECaster::eOctree, Room(), false);
}
void BM_LmClutteredOctreeNearest(benchmark::State& state)
{
    CastAll(state, xECaster::eOctree, xECaster::eEmbree, Cluttered(), false);
}
void BM_LmClutteredEmbreeNearest(benchmark::State& state)
{
    CastAll(state, xECaster::eEmbree, xECaster::eOctree, Cluttered(), false);
}
void BM_LmRoomOctreeShadow(benchmark::State& state)
{
    CastAll(state, xECaster::eOctree, xECaster::eEmbree, Room(), true);
}
void BM_LmRoomEmbreeShadow(benchmark::State& state)
{
    CastAll(state, xECaster::eEmbree, xECaster::eOctree, Room(), true);
}
void BM_LmClutteredOctreeShadow(benchmark::State& state)
{
    CastAll(state, xECaster::eOctree, xECaster::eEmbree, Cluttered(), true);
}
void BM_LmClutteredEmbreeShadow(benchmark::State& state)
{
    CastAll(state, xECaster::eEmbree, xECaster::eOctree, Cluttered(), true);
}
#endif

// The triangles are made once, outside the loop. Each iteration builds a tree, counts its nodes
// and destroys it, all on the clock.
void BM_LmOctreeBuildIcosphere(benchmark::State& state)
{
    xCTVector<xCLmTriangleObject> vTriangles;
    xLmTestAddIcosphere(5, xCVec3(0.0f, 1.2f, 0.0f), 1.0f, vTriangles);
    unsigned uNodes = 0;
    for (auto _ : state)
    {
        xCLmOctree oRoot;
        oRoot.Create(vTriangles, nullptr);
        // The input is the same each time, so the count from the last iteration stands for all.
        uNodes = oRoot.CountNodes();
    }
    state.counters["nodes"] = double(uNodes);
}
} // namespace

BENCHMARK(BM_LmRoomOctree);
BENCHMARK(BM_LmRoomBruteForce);
BENCHMARK(BM_LmClutteredOctree);
BENCHMARK(BM_LmClutteredBruteForce);
BENCHMARK(BM_LmRoomOctreeNodes);
BENCHMARK(BM_LmClutteredOctreeNodes);
BENCHMARK(BM_LmRoomOctreeNodesShadow);
BENCHMARK(BM_LmClutteredOctreeNodesShadow);
#if X_BENCH_EMBREE
// Under the same condition as the functions they name, which do not exist in a build without
// Embree.
BENCHMARK(BM_LmRoomOctreeNearest);
BENCHMARK(BM_LmRoomEmbreeNearest);
BENCHMARK(BM_LmClutteredOctreeNearest);
BENCHMARK(BM_LmClutteredEmbreeNearest);
BENCHMARK(BM_LmRoomOctreeShadow);
BENCHMARK(BM_LmRoomEmbreeShadow);
BENCHMARK(BM_LmClutteredOctreeShadow);
BENCHMARK(BM_LmClutteredEmbreeShadow);
#endif
BENCHMARK(BM_LmOctreeBuildIcosphere)->Unit(benchmark::kMillisecond);
