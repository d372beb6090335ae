// The ghost glow layer's configuration, and its clear: red colour over the
// linked depth, which it keeps.
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xMaterialRenderPass.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Game/Render/xKmRenderLayers.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace
{
// Reflection is started once for the suite, before the first layer is built.
class xCKmGlowRenderLayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
};
} // namespace

// Checks a layer straight from its constructor, with no pipeline, module or camera.
TEST_F(xCKmGlowRenderLayerTest, ANewLayerHasOneGhostPassWithTheGlowStates)
{
    xCKmGlowRenderLayer oLayer;
    EXPECT_STREQ(oLayer.GetName().Sz(), "ghost_glow");
    EXPECT_EQ(oLayer.GetSizeRatio(), 1.0f);
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(oLayer.GetPasses().GetCount(), 1u);
    auto const* const pPass = dynamic_cast<xCMaterialRenderPass const*>(oLayer.GetPasses()[0]);
    ASSERT_NE(pPass, nullptr);
    EXPECT_STREQ(pPass->GetName().Sz(), "Ghost");
    EXPECT_EQ(pPass->GetLayer(), &oLayer);
    EXPECT_TRUE(pPass->IsSorting());
    xCRenderStates const& rStates = pPass->GetStates();
    // The negative offsets below pull the glow slightly towards the viewer, so a surface whose own
    // depth is already in the linked buffer still passes LessEqual instead of flickering against
    // it.
    EXPECT_EQ(rStates.m_u32ZTestMode, xSZTestMode::eLessEqual);
    // The depth is linked from elsewhere, so the pass tests against it but must leave it
    // unchanged.
    EXPECT_FALSE(rStates.m_bZWrite);
    EXPECT_EQ(rStates.m_u32BlendMode, xSBlendMode::eAlpha);
    EXPECT_EQ(rStates.m_fPolygonOffsetFactor, -1.0f);
    EXPECT_EQ(rStates.m_fPolygonOffsetUnits, -1.0f);
    // The user data selects the layer's shader variants.
    EXPECT_NE(oLayer.GetUserData(), nullptr);
    EXPECT_TRUE(oLayer.ArePreventedShadows());
    EXPECT_TRUE(oLayer.UsesOwnClearColor());
    EXPECT_EQ(oLayer.GetClearColor(), xCColor(1.0f, 0.0f, 0.0f, 1.0f));
}

// The recording module stands in for the real one, so the clear is checked by its arguments and no
// GL context is needed.
TEST_F(xCKmGlowRenderLayerTest, RenderingClearsTheColourRedAndKeepsTheDepth)
{
    xRenderTest::xCRecordingRenderModule oModule;
    xCRenderPipeline oPipeline;
    // The test never deletes the layer itself; the pipeline has it from AddLayer on.
    auto* const pLayer = new xCKmGlowRenderLayer();
    oPipeline.AddLayer(*pLayer);
    xCCamera oCamera;
    pLayer->SetCamera(&oCamera);
    xCGfxView oView;
    oView.SetSize(xCUInt2(32, 32));
    pLayer->Render(oPipeline, oView);
    xRenderTest::xSRenderCall const* const pClear = oModule.Find("Clear");
    ASSERT_NE(pClear, nullptr);
    // Four values for the colour, then the three flags in the order Clear takes them. Index 4 is
    // the colour flag and must be 1; index 5 is the depth flag and must be 0, which keeps the
    // linked depth.
    ASSERT_EQ(pClear->m_afValues.size(), 7u);
    EXPECT_EQ(pClear->m_afValues[0], 1.0f);
    EXPECT_EQ(pClear->m_afValues[1], 0.0f);
    EXPECT_EQ(pClear->m_afValues[2], 0.0f);
    EXPECT_EQ(pClear->m_afValues[3], 1.0f);
    EXPECT_EQ(pClear->m_afValues[4], 1.0f);
    EXPECT_EQ(pClear->m_afValues[5], 0.0f);
    // The camera is declared after the pipeline and so is destroyed first; the layer must not keep
    // its address.
    pLayer->SetCamera(nullptr);
}

// On Mesa: with nothing to draw, the glow target is red everywhere.
TEST_F(xCKmGlowRenderLayerTest, OnMesaAnEmptyGlowTargetIsRedEverywhere)
{
    xCGlTestContext* const pContext = xCGlTestContext::Get();
    if (!pContext)
        GTEST_SKIP() << "no EGL context on this machine";
    // The states object must outlive the module and everything drawn with it, hence the inner
    // block: all of that is gone before the global pointer changes back.
    xCGlStates oStates;
    g_pCurrentGlStates = &oStates;
    oStates.ResetInternalStates();
    oStates.Init();
    {
        xCGlslRenderModule oModule;
        oModule.InitializeModule();
        oModule.SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        xCGfxView oView;
        oView.SetSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        // Held by pointer so that the pipeline can be destroyed at a chosen point below, while the
        // module still exists.
        auto pPipeline = std::make_unique<xCRenderPipeline>();
        auto* const pGlow = new xCKmGlowRenderLayer();
        pPipeline->AddLayer(*pGlow);
        pGlow->CreateColorOnlyRt(oView, xSTexturePixelFormat::eRGBA8, 1);
        ASSERT_FALSE(pGlow->GetRenderTarget().IsNull());
        xCCamera oCamera;
        pGlow->SetCamera(&oCamera);
        pGlow->SetOutput(true);
        pPipeline->_ComputeLayersOrdering();
        // Something else on the target first: the clear must replace it.
        oModule.SetRenderTarget(pGlow->GetRenderTarget().Get());
        // Blue is the opposite of the expected result in both channels: without the layer's own
        // clear the probes would read red 0 and blue 255 and fail.
        oModule.Clear(xCColor(0.0f, 0.0f, 1.0f, 1.0f), true, true, false);
        pPipeline->_Update(oView);
        pPipeline->_Render(oView);
        // Waits until GL has finished drawing before pixels are read.
        xGl::Finish();
        // ReadPixel is given no target, so the glow target is bound again in case rendering left
        // another one bound.
        oModule.SetRenderTarget(pGlow->GetRenderTarget().Get());
        // One probe in the middle and three near the borders, so a clear that covers only part of
        // the target is noticed.
        for (auto const& rProbe : {std::pair{1, 1}, std::pair{32, 32}, std::pair{62, 3}, std::pair{5, 60}})
        {
            // Red is in the highest byte and alpha in the lowest, so pure red reads 0xFF0000FF.
            // The bounds leave a few steps for rounding.
            std::uint32_t const uPixel = xCGlTestContext::ReadPixel(rProbe.first, rProbe.second);
            EXPECT_GT(int((uPixel >> 24) & 0xFFu), 250) << rProbe.first << ", " << rProbe.second;
            EXPECT_LT(int((uPixel >> 16) & 0xFFu), 5);
            EXPECT_LT(int((uPixel >> 8) & 0xFFu), 5);
            EXPECT_GT(int(uPixel & 0xFFu), 250);
        }
        // The module and the layer let go of the target and the local camera before these are
        // destroyed.
        oModule.SetRenderTarget(nullptr);
        pGlow->SetCamera(nullptr);
        // The target's texture leaves the module that installed it.
        if (xCTexture* const pColor = pGlow->GetRenderTarget().Get()->GetColor(0).Get(); pColor && pColor->IsInstalled())
            oModule.UninstallTexture(*pColor);
        // The target and its texture leave the module before it goes; the
        // other libraries keep what the other tests hold.
        pPipeline.reset();
        // The flush runs again after Clear, so that what the render target library releases also
        // goes while the module is still there to free it.
        g_oLibraryManager.FlushPendingResources(true);
        g_oRenderTargetLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
    }
    // oStates ends with this function, so the global pointer must not keep its address.
    g_pCurrentGlStates = _GetFallbackGlStates();
}
