// Light-map segment casts: the octree against the brute force over every
// triangle, on the demo room (72 triangles) and on the room with a
// 20,480-triangle icosphere and three boxes. Segments are occlusion rays:
// from a random point in the room along a random direction, 6 units long.
#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Tests/Support/xLmTestScenes.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
struct xSSegment
{
    xCVec3 m_v3Start;
    xCVec3 m_v3End;
};

// The seed is fixed, so each call yields the same segments and the octree and the brute force are
// timed on equal work.
std::vector<xSSegment> MakeSegments()
{
    std::mt19937 oRandom(99);
    std::uniform_real_distribution<float> oX(-3.9f, 3.9f), oY(0.1f, 2.9f), oD(-1.0f, 1.0f);
    // The count has to stay a power of two, because CastAll wraps its index with a mask of size -
    // 1.
    std::vector<xSSegment> vSegments(4096);
    for (xSSegment& oSegment : vSegments)
    {
        oSegment.m_v3Start = xCVec3(oX(oRandom), oY(oRandom), oX(oRandom));
        xCVec3 v3Dir(oD(oRandom), oD(oRandom), oD(oRandom));
        // The three components may all fall close to zero; such a direction is replaced by the Y
        // axis, which keeps the segment 6 units long.
        v3Dir = v3Dir.GetNormalizedOr(1e-6f, xCVec3(0.0f, 1.0f, 0.0f));
        oSegment.m_v3End = oSegment.m_v3Start + v3Dir * 6.0f;
    }
    return vSegments;
}

// Runs one caster type over the shared segments. The caster is built ahead of the loop, so an
// octree's construction is not part of the cast time; BM_LmOctreeBuildIcosphere measures that
// separately.
template <class TCaster>
void CastAll(benchmark::State& state, xCTVector<xCLmTriangleObject> const& triangles)
{
    TCaster oCaster(triangles);
    std::vector<xSSegment> const vSegments = MakeSegments();
    std::size_t i = 0;
    for (auto _ : state)
    {
        // Steps through the segments and starts over at the end: with 4,096 of them, index 4,096 &
        // 4,095 gives 0.
        xSSegment const& oSegment = vSegments[i++ & (vSegments.size() - 1)];
        xLmIntersectData oData(oSegment.m_v3Start, oSegment.m_v3End, 0);
        benchmark::DoNotOptimize(oCaster.RayCast(oData));
    }
    // A rate counter is divided by the elapsed time, which turns the iterations, one cast each,
    // into casts per second.
    state.counters["rays/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = double(triangles.GetCount());
}

// Built on the first call and then shared by reference, so both casters see the same triangles.
// The call is evaluated before CastAll starts, which keeps the building off the clock.
xCTVector<xCLmTriangleObject> const& Room()
{
    static xCTVector<xCLmTriangleObject> s_vTriangles = [] {
        xCTVector<xCLmTriangleObject> v;
        xLmTestAddDemoRoom(v);
        return v;
    }();
    return s_vTriangles;
}

// Shared in the same way as Room. The level 5 gives the icosphere its size: 20 faces split in four
// five times make 20 * 1,024 = 20,480 triangles.
xCTVector<xCLmTriangleObject> const& Cluttered()
{
    static xCTVector<xCLmTriangleObject> s_vTriangles = [] {
        xCTVector<xCLmTriangleObject> v;
        xLmTestAddClutteredRoom(5, v);
        return v;
    }();
    return s_vTriangles;
}

void BM_LmRoomOctree(benchmark::State& state)
{
    CastAll<xCLmOctreeRayCaster>(state, Room());
}
void BM_LmRoomBruteForce(benchmark::State& state)
{
    CastAll<xCLmBruteForceRayCaster>(state, Room());
}
void BM_LmClutteredOctree(benchmark::State& state)
{
    CastAll<xCLmOctreeRayCaster>(state, Cluttered());
}
void BM_LmClutteredBruteForce(benchmark::State& state)
{
    CastAll<xCLmBruteForceRayCaster>(state, Cluttered());
}

// Each pass times creating the tree, counting its nodes and destroying it, over triangles made
// once beforehand.
void BM_LmOctreeBuildIcosphere(benchmark::State& state)
{
    xCTVector<xCLmTriangleObject> vTriangles;
    xLmTestAddIcosphere(5, xCVec3(0.0f, 1.2f, 0.0f), 1.0f, vTriangles);
    unsigned uNodes = 0;
    for (auto _ : state)
    {
        xCLmOctree oRoot;
        oRoot.Create(vTriangles, nullptr);
        uNodes = oRoot.CountNodes();
    }
    state.counters["nodes"] = double(uNodes);
}
} // namespace

BENCHMARK(BM_LmRoomOctree);
BENCHMARK(BM_LmRoomBruteForce);
BENCHMARK(BM_LmClutteredOctree);
BENCHMARK(BM_LmClutteredBruteForce);
BENCHMARK(BM_LmOctreeBuildIcosphere)->Unit(benchmark::kMillisecond);
