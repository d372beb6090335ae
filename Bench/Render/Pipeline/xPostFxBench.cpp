// A frame of post effects on the recording render module: the bloom chain
// and a seven-pass infinite blur after a "scene" layer, rendered whole; the
// module's calls per frame and the engine allocator's bytes per warm frame
// (goal: none).
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xInfiniteBlurPostFxGraph.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Times whole frames of a pipeline with a scene layer, a bloom chain and an infinite blur, drawn
// to a module that records calls. The fixture writes placeholder shader files to a temporary
// directory, points the archive and library managers at it, then builds view, pipeline and layers.
// The benchmark warms the fixture up, notes the calls of one frame, and charges allocator growth
// over the timed frames to the average frame.
struct xSBenchPostFx
{
    xSBenchPostFx()
    {
        xStartReflectionForTests();
        // mkdtemp overwrites the trailing X characters in place, so this must be a writable array
        // and not a pointer to a literal.
        char szRoot[] = "/tmp/xbench_XXXXXX";
        m_sRoot = std::string(mkdtemp(szRoot)) + "/";
        std::filesystem::create_directories(m_sRoot + "shaders");
        // The files must exist before the archive scan below. Their content is only a stub.
        for (char const* szShader : {"CombineFx", "DownFilterFx", "BrightPassFx", "HorizontalBlurFx", "VerticalBlurFx",
                                     "DirectCopy", "IbDownSample16", "IbHorizontalBlurFx", "IbVerticalBlurFx",
                                     "IbCombinePass16"})
            std::ofstream(m_sRoot + "shaders/" + szShader + ".px.xt") << "source";
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_oModule.LoadModuleResources();

        m_pView = std::make_unique<xCGfxView>();
        m_pView->SetSize(xCUInt2(1280, 720));
        // The pointer is kept for direct access only. The destructor resets the view and never
        // deletes the pipeline itself.
        m_pPipeline = new xCRenderPipeline();
        m_pView->SetRenderPipeline(m_pPipeline);
        xCViewRenderLayer& oScene = xTestAddSceneLayer(*m_pPipeline, m_oCamera, xCVec3(0.0f, 0.0f, 10.0f), false);
        m_pPipeline->CreateBloomPostFxGraph(*m_pView);
        xCPostFxRenderLayer* const pBlur =
            m_oBlur.CreateLayers(*m_pPipeline, oScene, *m_pView, xSTexturePixelFormat::eRGBA8);
        pBlur->SetOutput(true);
        // Ordering is computed after the last layer has been added, so that it takes the bloom and
        // blur layers into account.
        m_pPipeline->_ComputeLayersOrdering();
    }
    ~xSBenchPostFx()
    {
        // Teardown runs against the set-up order: the view goes before the module resources, the
        // libraries and the archives. The directory is removed last, with an error code so that a
        // failed removal does not throw from a destructor.
        m_pView.reset();
        m_oModule.FreeModuleResources();
        xTestClearRenderLibraries();
        g_oArchiveManager.ShutDown();
        std::error_code oError;
        std::filesystem::remove_all(m_sRoot, oError);
    }

    void Frame()
    {
        // Without this the recorded calls would pile up over frames, and the count taken after
        // warm-up would cover more than one.
        m_oModule.ClearCalls();
        m_pPipeline->Render(*m_pView);
    }

    xRenderTest::xCRecordingRenderModule m_oModule;
    std::string m_sRoot;
    std::unique_ptr<xCGfxView> m_pView;
    xCRenderPipeline* m_pPipeline = nullptr;
    xCCamera m_oCamera;
    xCInfiniteBlurPostFxGraph m_oBlur;
};

void BM_BloomAndInfiniteBlurFrame(benchmark::State& state)
{
    xSBenchPostFx oBench;
    // Two frames run first so that one-time allocations fall outside the measured span. The counts
    // below describe the second frame alone.
    oBench.Frame();
    oBench.Frame();
    std::size_t const uCalls = oBench.m_oModule.m_aCalls.size();
    unsigned const uQuads = oBench.m_oModule.Count("RenderFullScreenQuad");
    // Read after warm-up and just before the loop, so the difference holds only what the timed
    // frames added to the total.
    xUInt32 const u32Before = g_sTotalAlloc;
    for (auto _ : state)
    {
        oBench.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["engine bytes/frame"] = double(g_sTotalAlloc - u32Before) / double(state.iterations());
    state.counters["calls/frame"] = double(uCalls);
    state.counters["quads/frame"] = double(uQuads);
    state.counters["layers"] = double(oBench.m_pPipeline->GetLayers().GetCount());
}
BENCHMARK(BM_BloomAndInfiniteBlurFrame)->Unit(benchmark::kMicrosecond);
} // namespace
