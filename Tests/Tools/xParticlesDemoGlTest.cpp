// An emitter object drawn on Mesa from the generated data: the default
// sphere of billboards on the generated particle material, seeded, stepped
// for two seconds, lights pixels only where its tank's bounds project, and
// two runs light the same pixels.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Text/xFont.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"
#include "Tests/Tools/xGeneratedDemoData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// What one Run() hands back for comparison. Pixels are stored row by row from the bottom, so pixel
// (x, y) is at y * width + x, and both ends of the rectangle count as inside.
struct xSFrame
{
    std::vector<std::uint32_t> m_vPixels;
    // The projection of the tank's bounds, in pixels, y from the bottom.
    int m_iMinX = 0, m_iMinY = 0, m_iMaxX = 0, m_iMaxY = 0;
};

// Holds what both runs share, the GL states and the start flag. Module, scheduler, graph and
// pipeline are locals of Run(), so the second run begins with new ones.
class xParticlesDemoGlTest : public ::testing::Test
{
protected:
    // A skip or a failed assertion leaves this method early, but TearDown still runs. The flag is
    // therefore set last, and TearDown touches nothing until it is set.
    void SetUp() override
    {
        if (!xCGlTestContext::Get())
            GTEST_SKIP() << "no EGL context on this machine";
        xStartReflectionForTests();
        ASSERT_TRUE(xMountGeneratedDemoData()) << "the generator failed or its archives do not scan";
        // The global now points into this test object, so TearDown has to put the fallback back
        // before the object dies.
        g_pCurrentGlStates = &m_oStates;
        m_bStarted = true;
    }
    void TearDown() override
    {
        if (!m_bStarted)
            return;
        // The libraries are emptied while the test's GL states are still installed; the archives
        // go after them and the state pointer is given back last.
        g_oLibraryManager.FlushPendingResources(true);
        g_oParticleTankLibrary.Clear();
        // The modules' built-in font holds a texture.
        g_oFontLibrary.Clear();
        xTestFlushGeometryLibraries();
        xTestClearRenderLibraries();
        g_oArchiveManager.ShutDown();
        g_pCurrentGlStates = _GetFallbackGlStates();
    }

    // One run: a fresh module, pipeline and graph, 60 steps, one view.
    xSFrame Run()
    {
        xSFrame oFrame;
        auto pModule = std::make_unique<xCGlslRenderModule>();
        pModule->InitializeModule();
        pModule->SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        pModule->LoadModuleResources();
        {
            // Declared first in the block, so it is destroyed last: the graph is given its
            // address.
            xCScheduler oScheduler;
            auto pGraph = std::make_unique<xCSceneGraph>();
            pGraph->SetScheduler(&oScheduler);
            auto pPipeline = std::make_unique<xCRenderPipeline>();
            xCGfxView oView;
            oView.SetSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
            xCCamera oCamera;
            xTestAddSceneLayer(*pPipeline, oCamera, xCVec3(14.0f, 4.0f, 5.0f), true);
            pPipeline->SetDefaultSceneGraph(pGraph.get());
            pPipeline->_ComputeLayersOrdering();

            xC3dParticleEffectSetting oSetting;
            oSetting.CreateDefaultSphereBillboardSetup();
            // Both runs use the same seed; the pixel comparison in the test rests on it.
            oSetting.m_uSeed = 42;
            auto* const pNode = new xCBasic3dGraphNode();
            auto* const pObject = new xCParticlesEmitter3dObject();
            // The effect takes its setup before the object joins the graph and before emission
            // starts.
            oSetting.SynchronizeRuntimePool(pObject->GrabEffect());
            // Node and object are raw pointers that are not deleted here; neither they nor the
            // bounds taken from them are used after the graph is reset.
            pGraph->GrabRootNode().AttachChild(*pNode);
            pNode->AttachObject(*pObject);
            pObject->SetAllowAutoEmit(true);
            xSTime oTime;
            pObject->StartEmit(oTime);
            // 60 steps of 1/30 make 2 seconds of simulated time. The steps do not depend on the
            // real clock, so both runs see the same times.
            for (int i = 0; i < 60; ++i)
            {
                oTime.Increment(1.0f / 30.0f);
                oScheduler.Run(oTime);
            }
            EXPECT_GT(pObject->GetLivingParticleCount(), 0u);
            // Brings the nodes up to date with the last step before they are drawn and before the
            // world bounds are read.
            pGraph->ForceUpdateAllNodes();
            pPipeline->Render(oView);
            xGl::Finish();
            // Rows outside, columns inside: this gives the y * width + x order the test indexes
            // by.
            for (int y = 0; y < xCGlTestContext::c_iHeight; ++y)
                for (int x = 0; x < xCGlTestContext::c_iWidth; ++x)
                    oFrame.m_vPixels.push_back(xCGlTestContext::ReadPixel(x, y));

            xCMatrix4 oViewProjection;
            // Uses the same camera and view size as the drawing, so the projected bounds and the
            // pixels share one coordinate system.
            oCamera.ComputeViewProjectionMatrix(oView.GetSize(), oViewProjection);
            xCBox3 const& rBounds = pObject->GetWorldBounds();
            // Starts inverted, so the first corner replaces both the minimum and the maximum.
            float afMin[2] = {1e9f, 1e9f}, afMax[2] = {-1e9f, -1e9f};
            for (int i = 0; i < 8; ++i)
            {
                // The three low bits of i choose minimum or maximum per axis, which gives all
                // eight corners: i = 5 takes the maximum X, the minimum Y and the maximum Z.
                xCVec3 const v3Corner(i & 1 ? rBounds.m_v3Max.m_fX : rBounds.m_v3Min.m_fX,
                                      i & 2 ? rBounds.m_v3Max.m_fY : rBounds.m_v3Min.m_fY,
                                      i & 4 ? rBounds.m_v3Max.m_fZ : rBounds.m_v3Min.m_fZ);
                xCVec3 const v3Ndc = oViewProjection.TransformPointH(v3Corner);
                // Maps -1 … 1 to 0 … size: -1 gives 0, 0 gives the middle, 1 gives the full width
                // or height.
                float const afPixel[2] = {(v3Ndc.m_fX * 0.5f + 0.5f) * float(xCGlTestContext::c_iWidth),
                                          (v3Ndc.m_fY * 0.5f + 0.5f) * float(xCGlTestContext::c_iHeight)};
                for (int a = 0; a < 2; ++a)
                {
                    afMin[a] = std::min(afMin[a], afPixel[a]);
                    afMax[a] = std::max(afMax[a], afPixel[a]);
                }
            }
            // A pixel of slack for the rasteriser's rounding.
            oFrame.m_iMinX = int(afMin[0]) - 1;
            // For positive values the cast drops the fraction: a minimum of 10.7 becomes 10, then
            // 9, while a maximum of 20.3 becomes 20, then 21.
            oFrame.m_iMinY = int(afMin[1]) - 1;
            oFrame.m_iMaxX = int(afMax[0]) + 1;
            oFrame.m_iMaxY = int(afMax[1]) + 1;
            // The pipeline goes first because it was given the graph's raw pointer.
            pPipeline.reset();
            pGraph.reset();
        }
        // Resources are released while the module still exists. The tank library is cleared as
        // well, so the next run does not start with tanks of this one.
        pModule->FreeModuleResources();
        g_oLibraryManager.FlushPendingResources(true);
        g_oParticleTankLibrary.Clear();
        pModule.reset();
        return oFrame;
    }

    // The largest of the three upper bytes; the lowest, alpha, is left out. 0x102030FF gives 0x30,
    // which is 48.
    static int MaxChannel(std::uint32_t rgba)
    {
        return std::max({int(rgba >> 24), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF)});
    }

    xCGlStates m_oStates;
    bool m_bStarted = false;
};
} // namespace

TEST_F(xParticlesDemoGlTest, TheDefaultSphereLightsOnlyItsBoundsAndTwoRunsMatch)
{
    xSFrame const oFirst = Run();
    xSFrame const oSecond = Run();
    // Stops here on a mismatch, because the loop below uses one index for both frames.
    ASSERT_EQ(oFirst.m_vPixels.size(), oSecond.m_vPixels.size());
    unsigned uLitInside = 0, uLitOutside = 0, uDiffering = 0, uOutside = 0;
    for (int y = 0; y < xCGlTestContext::c_iHeight; ++y)
        for (int x = 0; x < xCGlTestContext::c_iWidth; ++x)
        {
            std::uint32_t const uPixel = oFirst.m_vPixels[unsigned(y * xCGlTestContext::c_iWidth + x)];
            bool const bInside =
                x >= oFirst.m_iMinX && x <= oFirst.m_iMaxX && y >= oFirst.m_iMinY && y <= oFirst.m_iMaxY;
            // Up to 8 of 255 still counts as black.
            bool const bLit = MaxChannel(uPixel) > 8;
            if (bLit && bInside)
                ++uLitInside;
            if (bLit && !bInside)
                ++uLitOutside;
            uOutside += bInside ? 0u : 1u;
            std::uint32_t const uOther = oSecond.m_vPixels[unsigned(y * xCGlTestContext::c_iWidth + x)];
            // Shifts 8, 16 and 24 visit the colour bytes and pass over alpha. The break counts a
            // pixel once, however many of its channels differ by more than 2.
            for (int iShift = 8; iShift < 32; iShift += 8)
                if (std::abs(int((uPixel >> iShift) & 0xFF) - int((uOther >> iShift) & 0xFF)) > 2)
                {
                    ++uDiffering;
                    break;
                }
        }
    // The bounds cover part of the view only: the check outside them means something.
    EXPECT_GT(uOutside, unsigned(xCGlTestContext::c_iWidth * xCGlTestContext::c_iHeight / 4));
    // Without this, two entirely black frames would pass the remaining checks.
    EXPECT_GT(uLitInside, 0u);
    EXPECT_EQ(uLitOutside, 0u);
    EXPECT_EQ(uDiffering, 0u);
}
