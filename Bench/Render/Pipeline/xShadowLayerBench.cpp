// 2,000 casters given to four lent shadow layers (each culls the caster's
// box with its light's frustum and batches it with the shadow material),
// against four plane-set box tests per caster; and the engine allocator's
// bytes per warm frame.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xShadowLayerCache.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace
{
// Compares handing shadow casters to spot-light shadow layers with a bare frustum test of the same
// boxes. The fixture borrows the layers from the pipeline's cache through a use object, sets each
// up for one light, and scatters casters over a flat field from a fixed seed. A frame offers every
// caster to the use object and then empties the layers' passes. The second benchmark takes the
// light matrices from those same passes, so both measure against the same lights.
constexpr unsigned c_uCasters = 2000;
constexpr unsigned c_uLayers = 4;

struct xSShadowScene
{
    xSShadowScene()
    {
        xStartReflectionForTests();
        char szRoot[] = "/tmp/xbench_XXXXXX";
        m_sRoot = std::string(mkdtemp(szRoot)) + "/";
        std::filesystem::create_directories(m_sRoot + "shaders");
        // The stub shader files have to be on disk before the archive scan, and module resources
        // are loaded only once the libraries are ready.
        std::ofstream(m_sRoot + "shaders/u_Lit.px.xt") << "source";
        std::ofstream(m_sRoot + "shaders/shadow.px.xt") << "source";
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_oModule.LoadModuleResources();
        m_oModule.SetDefaultShadowMapSize(256);
        m_pMaterial->SetShaderRef(xCResourceRef(c_sShaderArchive, "u_Lit.px.xt"_xs, nullptr));
        m_oView.SetSize(xCUInt2(1280, 720));

        // Four spots over a field of boxes, each seeing a quarter of it.
        for (unsigned l = 0; l < c_uLayers; ++l)
        {
            xCRenderLight& rLight = m_aoLights[l];
            rLight.m_u32Kind = xCRenderLight::eSpot;
            // Bit 0 of the index picks the side in x and bit 1 the side in z: light 2 stands at
            // (-25, 40, 25).
            rLight.m_v3Position = xCVec3((l & 1u) ? 25.0f : -25.0f, 40.0f, (l & 2u) ? 25.0f : -25.0f);
            rLight.m_v3Direction = xCVec3(0.0f, -1.0f, 0.01f);
            rLight.m_fAngle = 0.6f;
            rLight.m_fDistMax = 60.0f;
            // The use object records the loan. Frames reach the layers through it, and the
            // destructor returns them through it.
            xCShadowRenderLayer* const pLayer =
                m_pPipeline->GrabShadowLayerCache().GetUnusedShadowLayer(xCShadowRenderLayerSpecs(1), m_oUse);
            // Setup ties the layer to the camera and light before Update runs. Both are passed by
            // address, so they must outlive the layer's use.
            pLayer->Setup(&m_oCamera, &rLight);
            pLayer->Update(*m_pPipeline, m_oView);
        }
        std::mt19937 oRandom(3);
        std::uniform_real_distribution<float> oPos(-50.0f, 50.0f);
        for (unsigned u = 0; u < c_uCasters; ++u)
        {
            // The primitive set up below points into this same element. A deque does not move its
            // elements when it grows at the end, whereas a growing vector would leave these
            // pointers dangling.
            xSCaster& rCaster = m_aoCasters.emplace_back();
            xCVec3 const v3Centre(oPos(oRandom), 0.0f, oPos(oRandom));
            rCaster.m_oBox = xCBox3(v3Centre - xCVec3(0.5f, 0.5f, 0.5f), v3Centre + xCVec3(0.5f, 0.5f, 0.5f));
            rCaster.m_m4World.SetTranslation(v3Centre);
            rCaster.m_oPrimitive.m_pMaterial = m_pMaterial.get();
            rCaster.m_oPrimitive.m_pWorldBounds = &rCaster.m_oBox;
            rCaster.m_oPrimitive.m_pWorldMatrix = &rCaster.m_m4World;
            rCaster.m_oPrimitive.m_bCastsShadows = true;
        }
    }
    ~xSShadowScene()
    {
        // The layers go back while the cache still exists, since the cache belongs to the pipeline
        // reset on the next line.
        m_pPipeline->GrabShadowLayerCache().RecclaimShadowLayers(m_oUse);
        m_pPipeline.reset();
        // Holders before what they hold.
        m_pMaterial.reset();
        m_oModule.FreeModuleResources();
        xTestClearRenderLibraries();
        g_oArchiveManager.ShutDown();
        std::error_code oError;
        std::filesystem::remove_all(m_sRoot, oError);
    }

    // One frame's casters; the passes are emptied as a render would.
    void Frame()
    {
        for (xSCaster const& rCaster : m_aoCasters)
            m_oUse.AddPrimitive(rCaster.m_oPrimitive);
        // Emptying the passes keeps their object lists from growing frame after frame, so each
        // frame starts from the same state and warm frames can reuse storage.
        for (xCShadowRenderLayer& rLayer : m_oUse.GrabLayers())
            rLayer.GrabPass().ForceClearObjectLists();
    }

    struct xSCaster
    {
        xCBox3 m_oBox;
        xCMatrix4 m_m4World;
        xCDrawPrimitive m_oPrimitive;
    };

    xRenderTest::xCRecordingRenderModule m_oModule;
    std::string m_sRoot;
    std::unique_ptr<xCMaterial> m_pMaterial = std::make_unique<xCMaterial>();
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    xCGfxView m_oView;
    xCCamera m_oCamera;
    xCRenderLight m_aoLights[c_uLayers];
    xCShadowLayerUse m_oUse;
    std::deque<xSCaster> m_aoCasters;
};

void BM_ShadowCastersIntoFourLayers(benchmark::State& state)
{
    xSShadowScene oScene;
    oScene.Frame();
    oScene.Frame();
    unsigned uKept = 0;
    // Counted once, outside the timing. The unit is a caster and layer pair, so a box seen by two
    // lights counts twice and the ceiling is 4 × 2,000 = 8,000.
    for (xCShadowRenderLayer& rLayer : oScene.m_oUse.GrabLayers())
        for (xSShadowScene::xSCaster const& rCaster : oScene.m_aoCasters)
            uKept += rLayer.GetPass().Accepts(rCaster.m_oPrimitive) ? 1u : 0u;
    xUInt32 const u32Before = g_sTotalAlloc;
    for (auto _ : state)
    {
        oScene.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["engine bytes/frame"] = double(g_sTotalAlloc - u32Before) / double(state.iterations());
    state.counters["kept"] = double(uKept);
    // An item is one caster offered to all four layers, not one box test; the plane-set benchmark
    // uses the same unit.
    state.SetItemsProcessed(state.iterations() * c_uCasters);
}
BENCHMARK(BM_ShadowCastersIntoFourLayers)->Unit(benchmark::kMicrosecond);

// The floor: each caster's box against the four lights' plane sets.
void BM_ShadowPlaneSetBoxTests(benchmark::State& state)
{
    xSShadowScene oScene;
    xCFrustum aoFrustums[c_uLayers];
    // Indexes the array above without a bound check, so the use object must hold no more than the
    // four layers the fixture requested.
    unsigned l = 0;
    for (xCShadowRenderLayer& rLayer : oScene.m_oUse.GrabLayers())
    {
        xCMatrix4 oViewProjection;
        // Projection and view are combined once per light before timing, so the loop pays only for
        // the box tests.
        oViewProjection.Mul(rLayer.GetPass().m_m4LightProjection, rLayer.GetPass().m_m4LightView);
        aoFrustums[l++].ComputePlanesFromMatrix(oViewProjection);
    }
    for (auto _ : state)
    {
        unsigned uKept = 0;
        for (xSShadowScene::xSCaster const& rCaster : oScene.m_aoCasters)
            for (xCFrustum const& rFrustum : aoFrustums)
                uKept += rFrustum.IsBoxOutside(rCaster.m_oBox) ? 0u : 1u;
        // The count has no other reader; marking it as used stops the compiler from removing the
        // tests.
        benchmark::DoNotOptimize(uKept);
    }
    state.SetItemsProcessed(state.iterations() * c_uCasters);
}
BENCHMARK(BM_ShadowPlaneSetBoxTests)->Unit(benchmark::kMicrosecond);
} // namespace
