// The lens layer's frame on the CPU: 50 halos of 10 flares in 5 batches (one
// material each), every BuildMesh and the five buffer refills, against a plain
// loop that builds the same quads in device coordinates into five arrays.
#include "Common/Game/Graphics/xHaloLensFlare.h"
#include "Common/Game/Graphics/xLensFlareRuntimePool.h"
#include "Common/Game/Graphics/xLensFlareSettingsGroup.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Tests/Support/xAllocationCount.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Two timings of the same 50 halo quads, each reporting 50 items per iteration so that their rates
// compare directly. xCLensBenchScene wires settings, runtime pools, camera and render layer
// together once. Its Frame then renders the layer, which asks each flare for its position through
// the pool's emission callback. The plain loop repeats the flare positions, halo sizes, camera and
// view size as literals. A change to one side has to be made on the other, or the two stop drawing
// the same picture.
constexpr unsigned c_uFlares = 10;
constexpr unsigned c_uBatches = 5;

// One flare: its position, answered to its pool.
struct xSBenchFlare
{
    // The emission callback of the flare's pool. Only the position differs between flares;
    // direction and intensity are fixed, so the emission is the same in every frame.
    void Emit(xSLensFlareEmissionParam& param)
    {
        param.m_v3Position = m_v3Position;
        param.m_v3Direction = xCVec3(0.0f, 0.0f, 1.0f);
        param.m_fIntensity = 1.0f;
    }
    xCVec3 m_v3Position;
    xCLensFlareSettingsGroup m_oGroup;
    xCLensFlareRuntimePool m_oPool;
};

// Owns all the layer needs for a frame. Flares sit behind unique_ptr because each pool's callback
// holds the flare's raw address, which must not move when the vector grows.
class xCLensBenchScene
{
public:
    xCLensBenchScene()
    {
        xStartReflectionForTests();
        for (unsigned b = 0; b < c_uBatches; ++b)
            m_apMaterials[b].Set(&m_aoMaterials[b]);
        m_oCamera.SetPos(xCVec3(0.0f, 0.0f, 10.0f));
        m_oCamera.SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
        m_oView.SetSize(xCUInt2(1280, 720));
        m_oLayer.SetCamera(&m_oCamera);
        for (unsigned f = 0; f < c_uFlares; ++f)
        {
            auto& rFlare = m_aoFlares.emplace_back(std::make_unique<xSBenchFlare>());
            rFlare->m_v3Position = xCVec3(float(f) - 4.5f, 0.3f * float(f % 3), 0.0f);
            // One halo for each material, so each flare puts one quad into each batch. Sizes run
            // from 0.2 for batch 0 to 0.6 for batch 4, the same radii as in the plain loop.
            for (unsigned b = 0; b < c_uBatches; ++b)
            {
                xCHaloLensFlareSettings* const pHalo = new xCHaloLensFlareSettings();
                pHalo->SetSize(0.2f + 0.1f * float(b));
                pHalo->SetLoadedMaterialAndTexture(m_apMaterials[b], xCTResourcePtr<xCTexture>());
                rFlare->m_oGroup.AddSetting(*pHalo);
            }
            // The pool is filled from the group once all five settings are in it, and joins the
            // layer only when its callback is set.
            rFlare->m_oGroup.SynchronizeRuntimePool(rFlare->m_oPool);
            rFlare->m_oPool.SetEmissionCallback(
                xCLensFlareRuntimePool::xTEmissionCallback(rFlare.get(), &xSBenchFlare::Emit));
            rFlare->m_oPool.AddToLayer(m_oLayer, false);
        }
    }
    ~xCLensBenchScene()
    {
        // Pools leave the layer while both still exist. Members are destroyed in reverse order, so
        // the flares would otherwise go before the layer they are registered in.
        for (auto& rFlare : m_aoFlares)
            rFlare->m_oPool.RemoveFromLayer();
    }
    void Frame()
    {
        // Drops the calls recorded by the previous frame, so the recording does not grow with the
        // number of iterations.
        m_oModule.ClearCalls();
        m_oLayer.Render(m_oPipeline, m_oView);
    }
    // Counts what the last Frame built. A quad is two triangles, so a full frame has 100 triangles
    // and gives 50; a batch with no mesh buffer adds nothing.
    unsigned CountQuads() const
    {
        unsigned uTriangles = 0;
        for (xCLensRenderLayer::xSBatchNode const& rNode : m_oLayer.GetBatches())
            if (xCMeshBuffer const* const pBuffer = rNode.m_oList.GetMeshBuffer())
                uTriangles += pBuffer->GetTriMesh().GetNbTriangles();
        return uTriangles / 2;
    }

    xRenderTest::xCRecordingRenderModule m_oModule;
    xCMaterial m_aoMaterials[c_uBatches];
    // Declared after the materials they point to, and so destroyed before them.
    xCTResourcePtr<xCMaterial> m_apMaterials[c_uBatches];
    xCCamera m_oCamera;
    xCGfxView m_oView;
    xCRenderPipeline m_oPipeline;
    xCLensRenderLayer m_oLayer;
    std::vector<std::unique_ptr<xSBenchFlare>> m_aoFlares;
};

// What a plain loop keeps of a quad.
struct xSPlainVertex
{
    float m_afPosition[3];
    float m_afUv[2];
    float m_afColor[4];
};

void BM_LensLayerFrame(benchmark::State& state)
{
    xCLensBenchScene oScene;
    // One frame before the timing does the first-time buffer growth, which keeps it out of
    // allocs/frame, and gives CountQuads something to check.
    oScene.Frame();
    if (oScene.CountQuads() != c_uFlares * c_uBatches)
        state.SkipWithError("not every halo was built");
    long const lBefore = g_lBenchAllocations.load();
    for (auto _ : state)
    {
        oScene.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["allocs/frame"] = double(g_lBenchAllocations.load() - lBefore) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * c_uFlares * c_uBatches);
}
BENCHMARK(BM_LensLayerFrame);

// The floor: the same halo quads, projected and appended into five arrays.
void BM_LensPlainLoop(benchmark::State& state)
{
    xCCamera oCamera;
    oCamera.SetPos(xCVec3(0.0f, 0.0f, 10.0f));
    oCamera.SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
    xCMatrix4 m4ViewProj;
    oCamera.ComputeViewProjectionMatrix(xCUInt2(1280, 720), m4ViewProj);
    xCVec3 const v3Left = oCamera.GetLeftDir();
    float const fAspect = 1280.0f / 720.0f;
    std::vector<xSPlainVertex> aavVertices[c_uBatches];
    std::vector<unsigned> aauIndices[c_uBatches];
    for (auto _ : state)
    {
        for (unsigned b = 0; b < c_uBatches; ++b)
        {
            // clear() keeps the capacity, so after the first pass the arrays are refilled without
            // allocating.
            aavVertices[b].clear();
            aauIndices[b].clear();
        }
        for (unsigned f = 0; f < c_uFlares; ++f)
        {
            xCVec3 const v3Source(float(f) - 4.5f, 0.3f * float(f % 3), 0.0f);
            for (unsigned b = 0; b < c_uBatches; ++b)
            {
                float const r = 0.2f + 0.1f * float(b);
                xCVec3 const c = m4ViewProj.TransformPointH(v3Source);
                if (c.m_fZ > 1.0f)
                    continue;
                // The half width is measured by projecting a second point, r to the camera's left
                // of the centre, and taking the distance between both in device coordinates.
                xCVec3 const e = m4ViewProj.TransformPointH(v3Source + v3Left * r);
                float const hx = std::sqrt((c - e).GetSquareNorm());
                // Device coordinates run from -1 to 1 on both axes whatever the view's shape, so a
                // square needs a larger half height. With hx = 0.09, hy is 0.16, and both are 57.6
                // pixels at 1280 by 720.
                float const hy = hx * fAspect;
                // Drops a quad only when it lies wholly beyond one side of the screen; one that
                // overlaps or touches an edge stays.
                if (c.m_fX + hx < -1.0f || c.m_fY + hy < -1.0f || c.m_fX - hx > 1.0f || c.m_fY - hy > 1.0f)
                    continue;
                // Taken before the four corners are appended, so the indices point at this quad.
                // The second quad of a batch has base 4 and gets 4, 5, 6, 6, 7, 4.
                unsigned const uBase = unsigned(aavVertices[b].size());
                float const afX[4] = {-hx, hx, hx, -hx};
                float const afY[4] = {-hy, -hy, hy, hy};
                // Corners go round from (-hx, -hy). V runs against y: corner 0 gets UV (0, 1) and
                // corner 2, at (hx, hy), gets (1, 0).
                for (unsigned k = 0; k < 4; ++k)
                    aavVertices[b].push_back({{c.m_fX + afX[k], c.m_fY + afY[k], 0.0f},
                                              {afX[k] > 0.0f ? 1.0f : 0.0f, afY[k] > 0.0f ? 0.0f : 1.0f},
                                              {1.0f, 1.0f, 1.0f, 1.0f}});
                for (unsigned k : {0u, 1u, 2u, 2u, 3u, 0u})
                    aauIndices[b].push_back(uBase + k);
            }
        }
        benchmark::DoNotOptimize(aavVertices[0].data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c_uFlares * c_uBatches);
}
BENCHMARK(BM_LensPlainLoop);
} // namespace
