// The lens layer's frame on the CPU: 50 halos of 10 flares in 5 batches (one
// material each), every BuildMesh and the five buffer refills, against a plain
// loop that builds the same quads in device coordinates into five arrays.
// The layer draws through a module that records nothing (the recording test
// module's strings per call are test bookkeeping no back end does); the
// recorded variant is kept beside it to show that bookkeeping's cost.
#include "Common/Game/Lights/xHaloLensFlare.h"
#include "Common/Game/Lights/xLensFlareRuntimePool.h"
#include "Common/Game/Lights/xLensFlareSettingsGroup.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Module/x3dRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Tests/Support/xAllocationCount.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

namespace
{
// Every flare carries one halo per batch, so a frame holds 10 * 5 = 50 quads and each batch 10 of
// them. BuildTheSameQuads relies on this when it asks for 4 * 10 = 40 vertices in each batch.
constexpr unsigned c_uFlares = 10;
constexpr unsigned c_uBatches = 5;

// One flare: its position, answered to its pool.
struct xSBenchFlare
{
    // Reached through the emission callback the scene's constructor sets on the pool. It writes
    // three fields in place and leaves the rest of param as the caller filled it. The direction
    // points along +z, the side the camera stands on.
    void Emit(xSLensFlareEmissionParam& param)
    {
        param.m_v3Position = m_v3Position;
        param.m_v3Direction = xCVec3(0.0f, 0.0f, 1.0f);
        param.m_fIntensity = 1.0f;
    }
    xCVec3 m_v3Position;
    // Declared before the pool that is synchronized from it, so the pool is destroyed first.
    xCLensFlareSettingsGroup m_oGroup;
    xCLensFlareRuntimePool m_oPool;
};

// A back end that keeps nothing of the calls: the base's answers, and a
// count of the mesh buffers installed (each batch's buffer is installed
// anew at every refill).
class xCNullLensModule : public xI3dRenderModule
{
public:
    xCTStr<char> GetName() const override { return "Null render module"_xs; }
    // The base still decides the result, so counting does not change what the caller sees.
    bool InstallMeshBuffer(xCMeshBuffer& buffer) override
    {
        ++m_uInstalls;
        return xI3dRenderModule::InstallMeshBuffer(buffer);
    }
    unsigned m_uInstalls = 0;
};

// One fixed scene for both back ends: TModule decides only which module is held and whether Frame
// has recorded calls to clear.
template <class TModule>
class xCLensBenchScene
{
public:
    xCLensBenchScene()
    {
        xStartReflectionForTests();
        // The pointers refer to materials that are members of this scene. FindMesh later compares
        // these same pointers to tell the batches apart.
        for (unsigned b = 0; b < c_uBatches; ++b)
            m_apMaterials[b].Set(&m_aoMaterials[b]);
        // xSPlainCamera repeats this position, target and the 1280 x 720 size. Change them
        // together, or the vertex comparison fails and the benchmark is skipped.
        m_oCamera.SetPos(xCVec3(0.0f, 0.0f, 10.0f));
        m_oCamera.SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
        m_oView.SetSize(xCUInt2(1280, 720));
        m_oLayer.SetCamera(&m_oCamera);
        for (unsigned f = 0; f < c_uFlares; ++f)
        {
            // Each flare lives in its own heap block because its callback keeps the flare's
            // address: growth of the vector moves the unique_ptr, not the flare.
            auto& rFlare = m_aoFlares.emplace_back(std::make_unique<xSBenchFlare>());
            // A row from x = -4.5 to 4.5 with y cycling through 0, 0.3 and 0.6; flare 4 stands at
            // (-0.5, 0.3, 0). BuildPlainQuads computes its sources with the same formula.
            rFlare->m_v3Position = xCVec3(float(f) - 4.5f, 0.3f * float(f % 3), 0.0f);
            for (unsigned b = 0; b < c_uBatches; ++b)
            {
                xCHaloLensFlareSettings* const pHalo = new xCHaloLensFlareSettings();
                // Sizes run from 0.2 for batch 0 to 0.6 for batch 4, the same values as r in
                // BuildPlainQuads.
                pHalo->SetSize(0.2f + 0.1f * float(b));
                pHalo->SetLoadedMaterialAndTexture(m_apMaterials[b], xCTResourcePtr<xCTexture>());
                rFlare->m_oGroup.AddSetting(*pHalo);
            }
            // The group must have all its halos by now, since the pool is filled from it here. The
            // callback follows before the pool joins the layer, so the layer never holds a pool
            // that cannot answer for its position.
            rFlare->m_oGroup.SynchronizeRuntimePool(rFlare->m_oPool);
            rFlare->m_oPool.SetEmissionCallback(
                xCLensFlareRuntimePool::xTEmissionCallback(rFlare.get(), &xSBenchFlare::Emit));
            rFlare->m_oPool.AddToLayer(m_oLayer, false);
        }
    }
    ~xCLensBenchScene()
    {
        // The flares are the last member and would be destroyed before the layer, so their pools
        // leave it here, while both sides are still alive.
        for (auto& rFlare : m_aoFlares)
            rFlare->m_oPool.RemoveFromLayer();
    }
    void Frame()
    {
        // Without the clearing, the recorded calls would pile up from frame to frame. The test is
        // made at compile time because the null module has no ClearCalls.
        if constexpr (std::is_same_v<TModule, xRenderTest::xCRecordingRenderModule>)
            m_oModule.ClearCalls();
        m_oLayer.Render(m_oPipeline, m_oView);
    }
    // The batch of the given material's halos, or null.
    xSTriangleMesh const* FindMesh(unsigned batch) const
    {
        // Searches by material, so nothing depends on the order in which the layer keeps its
        // batches. A matching batch without a mesh buffer is passed over and the search goes on.
        for (xCLensRenderLayer::xSBatchNode const& rNode : m_oLayer.GetBatches())
            if (rNode.m_oList.GetMaterial() == m_apMaterials[batch])
                if (xCMeshBuffer const* const pBuffer = rNode.m_oList.GetMeshBuffer())
                    return &pBuffer->GetTriMesh();
        return nullptr;
    }

    // First member, so the module is constructed before the materials, camera, pipeline and layer,
    // and destroyed after them.
    TModule m_oModule;
    xCMaterial m_aoMaterials[c_uBatches];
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
    // Position, texture coordinates and colour make nine floats, the same nine that
    // BuildTheSameQuads compares.
    float m_afPosition[3];
    float m_afUv[2];
    float m_afColor[4];
};

// The plain loop's camera: the layer's view-projection, left direction and aspect.
struct xSPlainCamera
{
    xSPlainCamera()
    {
        xCCamera oCamera;
        oCamera.SetPos(xCVec3(0.0f, 0.0f, 10.0f));
        oCamera.SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
        oCamera.ComputeViewProjectionMatrix(xCUInt2(1280, 720), m_m4ViewProj);
        m_v3Left = oCamera.GetLeftDir();
    }
    xCMatrix4 m_m4ViewProj;
    // BuildPlainQuads steps a halo's radius along this direction to measure its projected half
    // width.
    xCVec3 m_v3Left;
    float m_fAspect = 1280.0f / 720.0f;
};

// One vertex and one index array per batch, kept by the caller so that their storage can serve the
// next frame.
struct xSPlainQuads
{
    std::vector<xSPlainVertex> m_aavVertices[c_uBatches];
    std::vector<unsigned> m_aauIndices[c_uBatches];
};

// The same halo quads, projected and appended into five arrays.
inline void BuildPlainQuads(xSPlainCamera const& camera, xSPlainQuads& quads)
{
    // Clearing a vector keeps its capacity, so once the arrays have grown in the first pass, later
    // passes append without allocating.
    for (unsigned b = 0; b < c_uBatches; ++b)
    {
        quads.m_aavVertices[b].clear();
        quads.m_aauIndices[b].clear();
    }
    for (unsigned f = 0; f < c_uFlares; ++f)
    {
        xCVec3 const v3Source(float(f) - 4.5f, 0.3f * float(f % 3), 0.0f);
        for (unsigned b = 0; b < c_uBatches; ++b)
        {
            float const r = 0.2f + 0.1f * float(b);
            xCVec3 const c = camera.m_m4ViewProj.TransformPointH(v3Source);
            // A centre with a depth above 1 gets no quad at all, whatever its radius.
            if (c.m_fZ > 1.0f)
                continue;
            // The radius is measured by projecting a second point r to the left of the source; its
            // distance from the projected centre is the half width. Device units cover more pixels
            // across than down, so the half height is scaled by the aspect: hx = 0.09 is 57.6
            // pixels of the 640 in half the width, and hy = 0.16 is 57.6 of the 360 in half the
            // height, a square on the screen.
            xCVec3 const e = camera.m_m4ViewProj.TransformPointH(v3Source + camera.m_v3Left * r);
            float const hx = std::sqrt((c - e).GetSquareNorm());
            float const hy = hx * camera.m_fAspect;
            // Drops a quad only when it lies wholly outside the range -1 to 1 on an axis. With a
            // centre at x = -1.05 and hx = 0.1 the right edge reaches -0.95, so the quad stays.
            if (c.m_fX + hx < -1.0f || c.m_fY + hy < -1.0f || c.m_fX - hx > 1.0f || c.m_fY - hy > 1.0f)
                continue;
            std::vector<xSPlainVertex>& rVertices = quads.m_aavVertices[b];
            // Indices count from the batch's first vertex, so the base is taken before the four
            // corners are appended. The second quad has base 4 and gets 4, 5, 6, 6, 7, 4.
            unsigned const uBase = unsigned(rVertices.size());
            // Corners go lower left, lower right, upper right, upper left. The signs of the
            // offsets also choose the texture coordinates, with v running downwards: corner 0 gets
            // (0, 1) and corner 2 gets (1, 0).
            float const afX[4] = {-hx, hx, hx, -hx};
            float const afY[4] = {-hy, -hy, hy, hy};
            for (unsigned k = 0; k < 4; ++k)
                rVertices.push_back({{c.m_fX + afX[k], c.m_fY + afY[k], 0.0f},
                                     {afX[k] > 0.0f ? 1.0f : 0.0f, afY[k] > 0.0f ? 0.0f : 1.0f},
                                     {1.0f, 1.0f, 1.0f, 1.0f}});
            for (unsigned k : {0u, 1u, 2u, 2u, 3u, 0u})
                quads.m_aauIndices[b].push_back(uBase + k);
        }
    }
}

// Both sides built the same vertices (in any order) and triangle counts.
template <class TModule>
bool BuildTheSameQuads(xCLensBenchScene<TModule> const& scene)
{
    xSPlainQuads oPlain;
    BuildPlainQuads(xSPlainCamera(), oPlain);
    using xTKey = std::array<float, 9>;
    for (unsigned b = 0; b < c_uBatches; ++b)
    {
        xSTriangleMesh const* const pMesh = scene.FindMesh(b);
        // A missing batch fails the check as a wrong count does. Ten quads give 60 indices, which
        // must match 20 triangles.
        if (!pMesh || pMesh->GetNbTriangles() * 3 != oPlain.m_aauIndices[b].size())
            return false;
        // Each vertex becomes one array of nine floats, so sorting both lists removes the order of
        // the quads and corners. The floats are then compared exactly, without a tolerance.
        std::vector<xTKey> aLayer, aPlain;
        for (xSVertex const& v : pMesh->GetVertices())
            aLayer.push_back({v.m_v3Position.m_fX, v.m_v3Position.m_fY, v.m_v3Position.m_fZ, v.m_v2TexCoord.m_fX,
                              v.m_v2TexCoord.m_fY, v.m_oColor.m_fR, v.m_oColor.m_fG, v.m_oColor.m_fB,
                              v.m_oColor.m_fA});
        for (xSPlainVertex const& v : oPlain.m_aavVertices[b])
            aPlain.push_back({v.m_afPosition[0], v.m_afPosition[1], v.m_afPosition[2], v.m_afUv[0], v.m_afUv[1],
                              v.m_afColor[0], v.m_afColor[1], v.m_afColor[2], v.m_afColor[3]});
        std::sort(aLayer.begin(), aLayer.end());
        std::sort(aPlain.begin(), aPlain.end());
        // The count is checked besides equality: if both sides culled the same flare they would
        // still agree, but on less work than the item count reports.
        if (aLayer != aPlain || aPlain.size() != 4 * c_uFlares)
            return false;
    }
    return true;
}

template <class TModule>
void RunLensLayerFrame(benchmark::State& state)
{
    xCLensBenchScene<TModule> oScene;
    // This untimed frame gives the comparison its meshes and keeps first-time growth out of the
    // allocation counters, which are read only afterwards.
    oScene.Frame();
    if (!BuildTheSameQuads(oScene))
    {
        state.SkipWithError("the layer and the plain loop built different quads");
        return;
    }
    long const lBefore = g_lBenchAllocations.load();
    xUInt32 const u32EngineBefore = g_sTotalAlloc;
    for (auto _ : state)
    {
        oScene.Frame();
        benchmark::ClobberMemory();
    }
    double const fFrames = double(state.iterations());
    state.counters["allocs/frame"] = double(g_lBenchAllocations.load() - lBefore) / fFrames;
    // Taken modulo 2^32, the difference survives one wrap of the running total: from 4294967290 to
    // 10 it gives 16.
    state.counters["engine bytes/frame"] = double(xUInt32(g_sTotalAlloc - u32EngineBefore)) / fFrames;
    if constexpr (std::is_same_v<TModule, xCNullLensModule>)
        state.counters["installs/frame"] = double(oScene.m_oModule.m_uInstalls) / fFrames;
    // Items are halos, 50 per frame, as in BM_LensPlainLoop, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * c_uFlares * c_uBatches);
}

void BM_LensLayerFrame(benchmark::State& state) { RunLensLayerFrame<xCNullLensModule>(state); }
BENCHMARK(BM_LensLayerFrame);

// The same frame through the recording test module.
void BM_LensLayerFrameRecorded(benchmark::State& state)
{
    RunLensLayerFrame<xRenderTest::xCRecordingRenderModule>(state);
}
BENCHMARK(BM_LensLayerFrameRecorded);

void BM_LensPlainLoop(benchmark::State& state)
{
    xSPlainCamera const oCamera;
    // Kept outside the loop so that iterations after the first reuse the arrays' capacity.
    xSPlainQuads oQuads;
    for (auto _ : state)
    {
        BuildPlainQuads(oCamera, oQuads);
        // Exposes the first batch's storage to the optimizer; together with ClobberMemory its
        // writes count as observed and cannot be dropped.
        benchmark::DoNotOptimize(oQuads.m_aavVertices[0].data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c_uFlares * c_uBatches);
}
BENCHMARK(BM_LensPlainLoop);
} // namespace
