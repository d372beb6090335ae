// The demo room baked at the default settings with occlusion and bounces on
// and the lamp's shadows forced (about 66,000 patches: six instances of a
// unit box, 40 lumels to a face side), on 1, 8 and 15 threads. Counters:
// patches, rays, emitter entries and the process's peak memory of the run.
// On one thread at 5 cm lumels, the same bake with the octree and with
// Embree's caster plugged in (process CPU time), once both bakes were seen to agree.
#include "Bench/Lightmap/xLmEmbreeCaster.h"
#include "Bench/Lightmap/xLmNodesCaster.h"
#include "Common/Render/Lightmap/xLmLightmapManager.h"
#include "Common/Render/Lightmap/xLmLumelMap.h"
#include "Common/Render/Lightmap/xLmMesh.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Common/Render/Lightmap/xLmSettings.h"
#include "Tests/Support/xLmTestScenes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// The peak resident size restarts from the current one.
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMemoryMb()
{
    std::ifstream oStatus("/proc/self/status");
    std::string sLine;
    while (std::getline(oStatus, sLine))
        if (sLine.rfind("VmHWM:", 0) == 0)
            return std::atof(sLine.c_str() + 6) / 1024.0;
    return 0.0;
}

// Occlusion and bounces on.
xCLmSettings PairSettings()
{
    xCLmSettings oSettings;
    oSettings.m_bAmbientOc = true;
    oSettings.m_bGlobalIllum = true;
    return oSettings;
}

void BM_LmDemoRoomBake(benchmark::State& state)
{
    xCLmSettings const oSettings = PairSettings();
    for (auto _ : state)
    {
        state.PauseTiming();
        ResetPeakMemory();
        xCLmTestRoomBake oRoom(0.025f, unsigned(state.range(0)), 0, true);
        xCLmLightmapManager& oManager = oRoom.m_oManager;
        state.ResumeTiming();
        if (!oManager.ComputeLightmaps(oSettings))
            state.SkipWithError("the bake failed");
        state.PauseTiming();
        state.counters["patches"] = double(oManager.GetPatches().GetCount());
        state.counters["rays"] = double(oManager.GetRayCount());
        state.counters["emitters"] = double(oManager.GetEmitterCount());
        state.counters["peak_MB"] = PeakMemoryMb();
        state.ResumeTiming();
    }
}

#if X_BENCH_EMBREE
// The room's triangles as the room bake gives them to its octree.
xCTVector<xCLmTriangleObject> RoomTriangles(xCLmMesh const& mesh)
{
    xCTVector<xCLmTriangleObject> vTriangles;
    for (xSLmTestBox const& oBox : g_aoLmDemoRoomBoxes)
        xLmAppendWorldTriangles(mesh, xLmTestBoxWorld(oBox.m_v3Centre, oBox.m_v3Scale), vTriangles);
    return vTriangles;
}

// The pair bakes the room at 5 cm lumels (about 16,500 patches).
constexpr xFloat c_fPairLumelSize = 0.05f;

// Why the octree's and Embree's bakes differ, or empty when they agree: the
// same rays, and patch colours the same but where a ray passes exactly
// through a triangle's edge (Embree counts every edge as inside, ours two of
// the three): a mean difference under 1/1000, and at most one patch in a
// hundred off by more than 1/256. Baked once.
std::string const& PairDifference()
{
    static std::string const s_sWhy = [] {
        xCLmSettings const oSettings = PairSettings();
        xCLmTestRoomBake oOctree(c_fPairLumelSize, 1, 0, true);
        xCLmTestRoomBake oEmbree(c_fPairLumelSize, 1, 0, true);
        xCLmEmbreeRayCaster oCaster(RoomTriangles(oEmbree.m_oMesh));
        oEmbree.m_oManager.SetRayCaster(&oCaster);
        if (!oOctree.m_oManager.ComputeLightmaps(oSettings) || !oEmbree.m_oManager.ComputeLightmaps(oSettings))
            return std::string("a bake failed");
        xCTVector<xCLmPatch> const& vA = oOctree.m_oManager.GetPatches();
        xCTVector<xCLmPatch> const& vB = oEmbree.m_oManager.GetPatches();
        if (vA.GetCount() != vB.GetCount() || vA.IsEmpty())
            return std::string("the patch counts differ");
        if (oOctree.m_oManager.GetRayCount() != oEmbree.m_oManager.GetRayCount())
            return "the ray counts differ: " + std::to_string(oOctree.m_oManager.GetRayCount()) + " against " +
                   std::to_string(oEmbree.m_oManager.GetRayCount());
        double fSum = 0.0;
        unsigned uOff = 0;
        for (unsigned i = 0; i < vA.GetCount(); ++i)
        {
            xCColor const& a = vA[i].m_cColor;
            xCColor const& b = vB[i].m_cColor;
            double fWorst = 0.0;
            for (double f : {a.m_fR - b.m_fR, a.m_fG - b.m_fG, a.m_fB - b.m_fB})
                fWorst = std::fabs(f) > fWorst ? std::fabs(f) : fWorst;
            fSum += fWorst;
            uOff += fWorst > 1.0 / 256.0 ? 1u : 0u;
        }
        double const fMean = fSum / vA.GetCount();
        if (fMean > 1e-3 || uOff * 100u > vA.GetCount())
            return "the patch colours differ: mean " + std::to_string(fMean) + ", " + std::to_string(uOff) + " of " +
                   std::to_string(vA.GetCount()) + " patches by more than 1/256";
        return std::string();
    }();
    return s_sWhy;
}

enum class xEBakeCaster
{
    eOctree,
    eNodes,
    eEmbree,
};

void PairBake(benchmark::State& state, xEBakeCaster caster)
{
    if (!PairDifference().empty())
    {
        state.SkipWithError(PairDifference().c_str());
        return;
    }
    xCLmSettings const oSettings = PairSettings();
    for (auto _ : state)
    {
        state.PauseTiming();
        xCLmTestRoomBake oRoom(c_fPairLumelSize, 1, 0, true);
        std::unique_ptr<xILmRayCaster> pCaster;
        if (caster == xEBakeCaster::eEmbree)
            pCaster = std::make_unique<xCLmEmbreeRayCaster>(RoomTriangles(oRoom.m_oMesh));
        else if (caster == xEBakeCaster::eNodes)
            pCaster = std::make_unique<xCLmNodesRayCaster>(RoomTriangles(oRoom.m_oMesh));
        if (pCaster)
            oRoom.m_oManager.SetRayCaster(pCaster.get());
        state.ResumeTiming();
        if (!oRoom.m_oManager.ComputeLightmaps(oSettings))
            state.SkipWithError("the bake failed");
        state.PauseTiming();
        state.counters["rays"] = double(oRoom.m_oManager.GetRayCount());
        state.ResumeTiming();
    }
}

void BM_LmDemoRoomBakeOctree(benchmark::State& state)
{
    PairBake(state, xEBakeCaster::eOctree);
}
// The octree walked node by node, the same answers as the flat walk.
void BM_LmDemoRoomBakeOctreeNodes(benchmark::State& state)
{
    PairBake(state, xEBakeCaster::eNodes);
}
void BM_LmDemoRoomBakeEmbree(benchmark::State& state)
{
    PairBake(state, xEBakeCaster::eEmbree);
}
#endif
} // namespace

BENCHMARK(BM_LmDemoRoomBake)->Arg(15)->Arg(8)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
#if X_BENCH_EMBREE
BENCHMARK(BM_LmDemoRoomBakeOctree)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_LmDemoRoomBakeOctreeNodes)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_LmDemoRoomBakeEmbree)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kSecond);
#endif
