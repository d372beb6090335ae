// A frame of 1,000 quads through the GL 2-D module: on the recording GL
// table (the module's own CPU time and its GL calls per frame) and on Mesa
// (the same with the driver), in batches of one texture or changing the
// texture every 100 quads. Draws and GL calls per frame are counters.
#include "Common/Gl/xGl2dRenderModule.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xGlTestContext.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr unsigned c_uQuads = 1000;

std::vector<xC2dUvRect> MakeQuads()
{
    std::vector<xC2dUvRect> vRects(c_uQuads);
    for (unsigned i = 0; i < c_uQuads; ++i)
    {
        xC2dUvRect& r = vRects[i];
        r.SetUvCell(0.0f, 0.0f, 1.0f, 1.0f);
        r.m_v2Min = xCVec2(float(i % 40) * 8.0f, float(i / 40) * 8.0f);
        r.m_v2Max = r.m_v2Min + xCVec2(7.0f, 7.0f);
        r.m_oColor = xCColor(float(i % 3) * 0.5f, 0.5f, 1.0f, 1.0f);
    }
    return vRects;
}

// One frame: the quads in runs of one texture each.
void DrawFrame(xCGl2dRenderModule& module, std::vector<xC2dUvRect> const& rects, unsigned quadsPerTexture)
{
    xCTResourcePtr<xCTexture> const hNone;
    module.SetViewSize(xCUInt2(320, 200));
    for (unsigned uAt = 0; uAt < rects.size(); uAt += quadsPerTexture)
        module.Draw2DTexures(hNone, rects.data() + uAt, quadsPerTexture, true);
}

void BM_Gl2dQuadsRecorded(benchmark::State& state)
{
    unsigned const uPerTexture = unsigned(state.range(0));
    xCGlRecorder oRecorder;
    oRecorder.m_mAttribLocations = {{"vPosition", 0}, {"vColor", 1}, {"vTexCoord", 2}};
    xCGlStates oStates;
    g_pCurrentGlStates = &oStates;
    xCGl2dRenderModule oModule;
    oModule.LoadModuleResources();
    std::vector<xC2dUvRect> const vRects = MakeQuads();
    for (auto _ : state)
    {
        oRecorder.Clear();
        DrawFrame(oModule, vRects, uPerTexture);
    }
    state.counters["draws/frame"] = double(oRecorder.Count("glDrawArrays"));
    state.counters["GL calls/frame"] = double(oRecorder.GetCalls().size());
    oModule.FreeModuleResources();
    g_pCurrentGlStates = _GetFallbackGlStates();
}
BENCHMARK(BM_Gl2dQuadsRecorded)->Arg(1000)->Arg(100);

void BM_Gl2dQuadsMesa(benchmark::State& state)
{
    if (!xCGlTestContext::Get())
    {
        state.SkipWithError("no EGL context");
        return;
    }
    unsigned const uPerTexture = unsigned(state.range(0));
    xCGlStates oStates;
    g_pCurrentGlStates = &oStates;
    oStates.ResetInternalStates();
    oStates.Init();
    xCGl2dRenderModule oModule;
    oModule.LoadModuleResources();
    std::vector<xC2dUvRect> const vRects = MakeQuads();
    for (auto _ : state)
    {
        DrawFrame(oModule, vRects, uPerTexture);
        xGl::Finish();
    }
    state.counters["draws/frame"] = double(c_uQuads / uPerTexture);
    oModule.FreeModuleResources();
    g_pCurrentGlStates = _GetFallbackGlStates();
}
BENCHMARK(BM_Gl2dQuadsMesa)->Arg(1000)->Arg(100)->Unit(benchmark::kMicrosecond);
} // namespace
