// Costs of the per-frame ground and path queries: a height-map lookup with
// its height and normal, and a path follower stepping along a poly-line.
#include "Common/Math/HeightMaps/xHeightMap.h"
#include "Common/Math/PolyLines/xLine3d.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_HeightMapHeightAndNormal(benchmark::State& state)
{
    xCHeightMap oMap(xCVec2(1.0f, 1.0f), xCUInt2(64, 64));
    for (xUInt i = 0; i < oMap.m_vfHeights.GetCount(); ++i)
        oMap.m_vfHeights[i] = xFloat(i % 7) * 0.25f;
    xCHeightMapPosition oPos;
    xFloat fX = 0.0f;
    for (auto _ : state)
    {
        fX += 0.37f;
        if (fX > 70.0f)
            fX -= 72.0f;
        oMap.UpdatePosition(oPos, xCVec2(fX, 64.0f - fX));
        benchmark::DoNotOptimize(oMap.ComputeHeight(oPos));
        benchmark::DoNotOptimize(oMap.ComputeNormal(oPos));
    }
}
BENCHMARK(BM_HeightMapHeightAndNormal);

// A follower moving a fixed step per frame, back to the start at the end.
void BM_Line3dFollow(benchmark::State& state)
{
    xCLine3d oLine;
    oLine.SetAsCircle(20.0f, xUInt(state.range(0)), xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 1.0f, 0.0f), true);
    xCLine3dPosition oPos;
    for (auto _ : state)
    {
        if (oLine.MoveLinear(oPos, 0.5f))
            oPos.ResetToBegin();
        benchmark::DoNotOptimize(oLine.ComputePosition(oPos));
    }
}
BENCHMARK(BM_Line3dFollow)->Arg(16)->Arg(256);

void BM_Line3dNearestPoint(benchmark::State& state)
{
    xCLine3d oLine;
    oLine.SetAsCircle(20.0f, xUInt(state.range(0)), xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 1.0f, 0.0f), true);
    xCLine3dPosition oPos;
    for (auto _ : state)
        benchmark::DoNotOptimize(oLine.GetNearestPoint(xCVec3(3.0f, 1.0f, 25.0f), oPos));
}
BENCHMARK(BM_Line3dNearestPoint)->Arg(16)->Arg(256);
} // namespace
