// The demo room baked at the default settings with occlusion and bounces on
// and the lamp's shadows forced (about 66,000 patches: six instances of a
// unit box, 40 lumels to a face side), on 1, 8 and 15 threads. Counters:
// patches, rays, emitter entries and the process's peak memory of the run.
#include "Common/Render/Lightmap/xLmLightmapManager.h"
#include "Common/Render/Lightmap/xLmLumelMap.h"
#include "Common/Render/Lightmap/xLmMesh.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Common/Render/Lightmap/xLmSettings.h"
#include "Tests/Support/xLmTestScenes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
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

void BM_LmDemoRoomBake(benchmark::State& state)
{
    xCLmSettings oSettings;
    oSettings.m_bAmbientOc = true;
    oSettings.m_bGlobalIllum = true;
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
} // namespace

BENCHMARK(BM_LmDemoRoomBake)->Arg(15)->Arg(8)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
