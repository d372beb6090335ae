// Throughput of the culling and picking queries over a spread of shapes.
#include "Common/Math/Volumes/xGeometry.h"
#include "Common/Math/Values/xVec3.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Times three xGeometry queries on a repeatable cloud of points. MakePoints draws the coordinates
// from a generator with a fixed seed, and the cases use the points as sphere centres, as segment
// ends taken in pairs, or as one set to enclose. The first two sum their hits, so no query's
// result goes unused.
std::vector<xCVec3> MakePoints(xUInt n)
{
    std::vector<xCVec3> v;
    v.reserve(n);
    xUInt uSeed = 12345u;
    auto const Next = [&uSeed]() {
        uSeed = uSeed * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a value from 0 to below 1, which is stretched to
        // -10 up to below 10. A shifted value of 8388608 gives 0.5 and so 0.
        return static_cast<xFloat>(uSeed >> 8) / 16777216.0f * 20.0f - 10.0f;
    };
    for (xUInt i = 0; i < n; ++i)
    {
        // Declarators are evaluated left to right, which fixes the order of the draws; as
        // arguments of one call their order would be unspecified.
        xFloat const x = Next(), y = Next(), z = Next();
        v.emplace_back(x, y, z);
    }
    return v;
}

void BM_SphereIntersectsCone(benchmark::State& state)
{
    std::vector<xCVec3> const v = MakePoints(1024);
    xCVec3 const vAxis = xCVec3(0.2f, 1.0f, 0.1f).GetNormalized();
    for (auto _ : state)
    {
        xUInt uHits = 0;
        for (xCVec3 const& c : v)
            uHits += xGeometry::SphereIntersectsCone(c, 1.0f, xCVec3(0.0f), vAxis, 8.0f, 0.5f) ? 1u : 0u;
        benchmark::DoNotOptimize(uHits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_SphereIntersectsCone);

void BM_SegmentIntersectsAABox(benchmark::State& state)
{
    std::vector<xCVec3> const v = MakePoints(1024);
    xCVec3 const vMin(-2.0f), vMax(2.0f);
    for (auto _ : state)
    {
        xUInt uHits = 0;
        xFloat t = 0.0f;
        // Takes separate pairs, so 1024 points make 512 segments. Comparing i + 1 with the size
        // also avoids an unsigned underflow if v is empty.
        for (xUInt i = 0; i + 1 < v.size(); i += 2)
            uHits += xGeometry::SegmentIntersectsAABox(v[i], v[i + 1], vMin, vMax, &t) ? 1u : 0u;
        benchmark::DoNotOptimize(uHits);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size() / 2));
}
BENCHMARK(BM_SegmentIntersectsAABox);

void BM_ComputePointsBoundingSphere(benchmark::State& state)
{
    std::vector<xCVec3> const v = MakePoints(256);
    for (auto _ : state)
    {
        xCVec3 vCentre;
        xFloat fRadius;
        xGeometry::ComputePointsBoundingSphere(v.data(), static_cast<xUInt>(v.size()), vCentre, fRadius);
        benchmark::DoNotOptimize(fRadius);
    }
}
BENCHMARK(BM_ComputePointsBoundingSphere);
} // namespace
