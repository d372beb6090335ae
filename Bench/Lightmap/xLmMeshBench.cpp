// The light-map mesh side on a closed sphere of 20,480 triangles (an icosphere
// subdivided five times): charts, packing, light-map coordinates and lumels.
#include "Common/Render/Lightmap/xLmLumelMap.h"
#include "Common/Render/Lightmap/xLmMesh.h"
#include "Tests/Support/xLmMeshFixtures.h"

#include <benchmark/benchmark.h>

namespace
{
// Only Build() is on the clock: each pass makes a fresh sphere with the timer paused and gathers
// its figures with the timer paused again.
void BM_LmMeshBuildIcosphere20480(benchmark::State& state)
{
    unsigned uCharts = 0;
    unsigned uLumels = 0;
    for (auto _ : state)
    {
        // Build() runs on a new mesh each time, so no pass starts from charts already built.
        state.PauseTiming();
        xCLmMesh oMesh;
        xLmTest::AddIcosphere(oMesh, 5);
        state.ResumeTiming();
        if (!oMesh.Build())
            state.SkipWithError("the sphere's charts do not fit");
        state.PauseTiming();
        // Reset on each pass, so the counters describe one mesh and not a sum over the iterations.
        uCharts = 0;
        // Charts left without triangles are not counted.
        for (xCLmChart const& rChart : oMesh.GetCharts())
            uCharts += rChart.m_viTriangles.IsEmpty() ? 0u : 1u;
        uLumels = 0;
        // A sub-mesh may have no lumel map, and then adds nothing.
        for (xCLmSubMesh const* pSub : oMesh.GetSubMeshes())
            if (pSub->m_pLumelMap)
                uLumels += pSub->m_pLumelMap->ComputeValidLumelsCount();
        state.ResumeTiming();
    }
    state.counters["triangles"] = 20480.0;
    state.counters["charts"] = double(uCharts);
    state.counters["lumels"] = double(uLumels);
}
BENCHMARK(BM_LmMeshBuildIcosphere20480)->Unit(benchmark::kMillisecond);
} // namespace
