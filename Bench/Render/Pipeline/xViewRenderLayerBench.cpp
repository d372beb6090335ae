// A view layer's update for a scene of 2,000 box draws of eight materials and
// 64 omni lights: cull, light harvest, collection, variant selection and
// batching, per frame; and the engine allocator's bytes per warm frame.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Pipeline/xRenderPass.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Tests/Support/xTestSceneLayer.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Times the per-frame update of a view layer over a grid of boxes lit by small omni lights. The
// fixture writes a stub shader, builds one geometry per material, hangs boxes and lights under the
// scene graph's root, and gives the graph to a layer of its own pipeline. A frame updates that
// layer and then clears its passes, without rendering. The benchmark runs warm frames first, then
// reports allocator growth per timed frame and the lights the layer gathered.
constexpr unsigned c_uColumns = 50;
constexpr unsigned c_uRows = 40;
constexpr unsigned c_uMaterials = 8;
constexpr unsigned c_uLightSide = 8;

struct xSBenchScene
{
    xSBenchScene()
    {
        xStartReflectionForTests();
        char szRoot[] = "/tmp/xbench_XXXXXX";
        m_sRoot = std::string(mkdtemp(szRoot)) + "/";
        std::filesystem::create_directories(m_sRoot + "shaders");
        std::ofstream(m_sRoot + "shaders/u_Lit.px.xt") << "source";
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);

        for (unsigned m = 0; m < c_uMaterials; ++m)
        {
            // Each geometry gets its own mesh, whose material is set on the next line, so the
            // shapes are equal but the materials are separate objects.
            xCTResourcePtr<xCMesh> pMesh = xTestNewBoxMesh(xCVec3(-0.5f, -0.5f, -0.5f), xCVec3(0.5f, 0.5f, 0.5f));
            pMesh->GetMaterial()->SetShaderRef(xCResourceRef(c_sShaderArchive, "u_Lit.px.xt"_xs, nullptr));
            m_apGeometries[m] = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
            m_apGeometries[m]->_AddMesh(pMesh);
            // The box is recomputed after the mesh is added, because the bounds depend on it.
            m_apGeometries[m]->RecomputeBBox();
        }
        for (unsigned y = 0; y < c_uRows; ++y)
            for (unsigned x = 0; x < c_uColumns; ++x)
            {
                xCBasic3dGraphNode* const pNode = new xCBasic3dGraphNode();
                // Boxes of side 1 stand 2 units apart and run from (-50, -40) to (48, 38), which
                // leaves a gap of 1 between neighbours.
                pNode->SetTranslation(xCVec3(float(x) * 2.0f - 50.0f, float(y) * 2.0f - 40.0f, 0.0f));
                // Materials run along diagonals, so adjacent boxes differ: column 3 of row 7 takes
                // geometry 10 % 8 = 2.
                pNode->AttachObject(*new xCGraphic3dObject(m_apGeometries[(x + y) % c_uMaterials]));
                m_oGraph.GrabRootNode().AttachChild(*pNode);
            }
        for (unsigned y = 0; y < c_uLightSide; ++y)
            for (unsigned x = 0; x < c_uLightSide; ++x)
            {
                xC3dOmniLight* const pLight = new xC3dOmniLight();
                // Lights run from (-45, -37) to (42.5, 33), just in front of the boxes.
                pLight->SetTranslation(xCVec3(float(x) * 12.5f - 45.0f, float(y) * 10.0f - 37.0f, 1.0f));
                // With a reach of 4 and spacings of 12.5 and 10, the lights' ranges do not
                // overlap.
                pLight->m_fDistMax = 4.0f;
                m_oGraph.GrabRootNode().AttachChild(*pLight);
            }
        // Brings the nodes up to date once after they are placed; Frame updates only the layer and
        // never steps the graph.
        m_oGraph.ForceUpdateAllNodes();

        m_oView.SetSize(xCUInt2(1280, 720));
        m_pScene = &xTestAddSceneLayer(*m_pPipeline, m_oCamera, xCVec3(0.0f, 0.0f, 90.0f), true);
        m_pScene->SetSceneGraph(&m_oGraph);
    }
    ~xSBenchScene()
    {
        // The layer holds the address of the graph, so the pipeline goes before the nodes are
        // destroyed. The geometry references are dropped next, ahead of the library flush.
        m_pPipeline.reset();
        m_oGraph.GrabRootNode().DestroyAllChildren();
        for (xCTResourcePtr<xCGeometry>& pGeometry : m_apGeometries)
            pGeometry = xCTResourcePtr<xCGeometry>();
        xTestFlushGeometryLibraries();
        // Pending resources are flushed before each library is cleared, and once more after the
        // loop for whatever the last clear released.
        for (xILibrary* pLibrary : {static_cast<xILibrary*>(&g_oShaderLibrary), static_cast<xILibrary*>(&g_oShaderVariantLibrary)})
        {
            g_oLibraryManager.FlushPendingResources(true);
            pLibrary->Clear();
        }
        g_oLibraryManager.FlushPendingResources(true);
        g_oArchiveManager.ShutDown();
        std::error_code oError;
        std::filesystem::remove_all(m_sRoot, oError);
    }

    // One frame's collection: the batches are emptied as a render would.
    void Frame()
    {
        m_pScene->Update(*m_pPipeline, m_oView);
        for (xCRenderPass* pPass : m_pScene->GetPasses())
            pPass->PostRender();
    }

    xRenderTest::xCRecordingRenderModule m_oModule;
    std::string m_sRoot;
    xCTResourcePtr<xCGeometry> m_apGeometries[c_uMaterials];
    xCSceneGraph m_oGraph;
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    xCGfxView m_oView;
    xCCamera m_oCamera;
    xCViewRenderLayer* m_pScene = nullptr;
};

void BM_ViewLayerUpdate(benchmark::State& state)
{
    xSBenchScene oScene;
    // The first frames may allocate storage that later ones reuse, so they run before the
    // allocator total is read.
    oScene.Frame();
    oScene.Frame();
    xUInt32 const u32Before = g_sTotalAlloc;
    for (auto _ : state)
    {
        oScene.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["engine bytes/frame"] = double(g_sTotalAlloc - u32Before) / double(state.iterations());
    state.counters["lights"] = double(oScene.m_pScene->GetRenderLightConfig().GetOmniCount());
    // An item is one box, 50 × 40 = 2,000 per frame; the lights are not counted.
    state.SetItemsProcessed(state.iterations() * c_uColumns * c_uRows);
}
BENCHMARK(BM_ViewLayerUpdate)->Unit(benchmark::kMicrosecond);
} // namespace
