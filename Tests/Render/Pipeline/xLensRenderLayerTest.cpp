// The lens and query render layers on the recording render module: the
// frame bracket, the query layer's primitives, queries and expected sample
// counts.
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xQueryRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A quad that appends nothing: only its batch matters here.
class xCEmptyQuad : public xILensRenderQuad
{
};

class xCLensRenderLayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override
    {
        m_oSettings = xCRenderSettings::Get();
        m_oView.SetSize(xCUInt2(1280, 720));
        m_oCamera.SetPos(xCVec3(0.0f, 0.0f, 10.0f));
        m_oCamera.SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
    }
    void TearDown() override { xCRenderSettings::Grab() = m_oSettings; }

    std::vector<std::string> Names(std::initializer_list<char const*> names) const
    {
        std::vector<std::string> asNames;
        for (xRenderTest::xSRenderCall const& rCall : m_oModule.m_aCalls)
            for (char const* szName : names)
                if (rCall.m_sName == szName)
                    asNames.push_back(rCall.m_sName);
        return asNames;
    }

    xCRenderSettings m_oSettings;
    xRenderTest::xCRecordingRenderModule m_oModule;
    xCRenderPipeline m_oPipeline;
    xCGfxView m_oView;
    xCCamera m_oCamera;
};
} // namespace

TEST_F(xCLensRenderLayerTest, TheLensLayerBracketsEveryFrameWithBatches)
{
    xCLensRenderLayer oLayer;
    EXPECT_STREQ(oLayer.GetName().Sz(), "Lens render layer");
    // No batch: nothing at all.
    oLayer.Render(m_oPipeline, m_oView);
    EXPECT_TRUE(m_oModule.m_aCalls.empty());

    xCEmptyQuad oQuad;
    oLayer.AddQuad(oQuad, false);
    // No camera, or an orthographic one: the bracket only.
    oLayer.Render(m_oPipeline, m_oView);
    m_oCamera.SetOrthographic(true);
    oLayer.SetCamera(&m_oCamera);
    oLayer.Render(m_oPipeline, m_oView);
    EXPECT_EQ(Names({"PrepareRender", "EndRender", "DrawPrimitive"}),
              (std::vector<std::string>{"PrepareRender", "EndRender", "PrepareRender", "EndRender"}));
    // A perspective camera and quads that build nothing: still no draw.
    m_oCamera.SetOrthographic(false);
    m_oModule.ClearCalls();
    oLayer.Render(m_oPipeline, m_oView);
    EXPECT_EQ(m_oModule.Count("DrawPrimitive"), 0u);
    EXPECT_EQ(m_oModule.Count("EndRender"), 1u);
    ASSERT_NE(oLayer.GetBatches().GetFirst()->m_oList.GetMeshBuffer(), nullptr);
    EXPECT_EQ(oLayer.GetBatches().GetFirst()->m_oList.GetMeshBuffer()->GetStreamMask(), 29u);
    oLayer.RemoveQuad(oQuad);
}

TEST_F(xCLensRenderLayerTest, AQuadDestroyedInALayerLeavesIt)
{
    xCLensRenderLayer oLayer;
    {
        xCEmptyQuad oQuad;
        oLayer.AddQuad(oQuad, true);
        EXPECT_EQ(oLayer.GetQuadCount(), 1u);
    }
    EXPECT_EQ(oLayer.GetBatchCount(), 0u);
}

TEST_F(xCLensRenderLayerTest, PrimitivesUnregisterKeepingTheOrder)
{
    xCQueryRenderLayer oLayer;
    EXPECT_STREQ(oLayer.GetName().Sz(), "Query layer");
    std::vector<xCQueryRenderLayerPrim> aoPrims(10);
    for (xCQueryRenderLayerPrim& rPrim : aoPrims)
        oLayer.RegisterPrimitive(rPrim);
    ASSERT_EQ(oLayer.GetPrimitives().GetCount(), 10u);
    oLayer.UnregisterPrimitive(aoPrims[3]);
    xCQueryRenderLayerPrim oStranger;
    oLayer.UnregisterPrimitive(oStranger);
    ASSERT_EQ(oLayer.GetPrimitives().GetCount(), 9u);
    EXPECT_EQ(oLayer.GetPrimitives()[2], &aoPrims[2]);
    EXPECT_EQ(oLayer.GetPrimitives()[3], &aoPrims[4]);
    EXPECT_EQ(oLayer.GetPrimitives()[8], &aoPrims[9]);
}

TEST_F(xCLensRenderLayerTest, ExpectedSamplesAreTheProjectedDiscWithAFloorAndACeiling)
{
    // Device coordinates a fifth of the world's: a radius of 0.5 reaches 0.1.
    xCMatrix4 m4Scale = xCMatrix4::Identity;
    struct xSCase
    {
        char const* m_szWhat;
        float m_fRadius;
        float m_fScale;
        xUInt32 m_u32Count;
    } const aCases[] = {
        // (0.1 x 1280)^2 x pi x 0.35, truncated.
        {"head-on", 0.5f, 0.2f, 18015u},
        {"tiny", 1e-6f, 0.2f, 1u},
        // Near the eye the projected edge runs off: clamped, not wrapped.
        {"at the eye", 1.0f, 1e6f, 0xFFFFFFFFu},
    };
    for (xSCase const& rCase : aCases)
    {
        m4Scale.m_aafM[0][0] = m4Scale.m_aafM[1][1] = m4Scale.m_aafM[2][2] = rCase.m_fScale;
        EXPECT_EQ(xCQueryRenderLayer::ComputeExpectedSampleCount(m4Scale, m_oCamera, xCVec3(0.0f, 0.0f, 0.0f),
                                                                 rCase.m_fRadius, 1280),
                  rCase.m_u32Count)
            << rCase.m_szWhat;
    }
}

TEST_F(xCLensRenderLayerTest, TheQueryLayerMeasuresVisiblePrimitivesInItsSlot)
{
    xCQueryRenderLayer* const pLayer = new xCQueryRenderLayer();
    m_oPipeline.AddLayer(*pLayer);
    xCQueryRenderLayerPrim oSeen, oHidden, oFlat;
    oSeen.m_fRadius = 0.5f;
    oHidden.m_fRadius = 0.5f;
    oHidden.m_bVisible = false;
    for (xCQueryRenderLayerPrim* pPrim : {&oSeen, &oHidden, &oFlat})
        pLayer->RegisterPrimitive(*pPrim);
    // Without a camera the layer draws nothing: nothing in the engine sets one.
    m_oModule.ClearCalls();
    pLayer->Render(m_oPipeline, m_oView);
    EXPECT_TRUE(m_oModule.m_aCalls.empty());

    pLayer->SetCamera(&m_oCamera);
    xCRenderSettings::Grab().m_bLastFrameLensFlareQuery = true;
    // An issued query of the slot is cancelled before drawing.
    oHidden.m_aoSlots[1].m_oQuery.m_u32State = xCRenderQueryParams::ePending;
    m_oPipeline._Render(m_oView);
    ASSERT_EQ(m_oPipeline.GetFrameCounter(), 1u);
    m_oModule.ClearCalls();
    pLayer->Render(m_oPipeline, m_oView);
    // Odd frame: slot 1, in registration order; only the visible primitive of some radius is drawn.
    EXPECT_EQ(Names({"PrepareRender", "CancelQuery", "BeginQuery", "EndQuery", "EndRender", "FlushCommandBuffer"}),
              (std::vector<std::string>{"PrepareRender", "BeginQuery", "EndQuery", "CancelQuery", "EndRender",
                                        "FlushCommandBuffer"}));
    EXPECT_EQ(m_oModule.Find("BeginQuery")->m_apObjects[0], &oSeen.m_aoSlots[1].m_oQuery);
    EXPECT_EQ(oSeen.m_aoSlots[1].m_oQuery.m_u32State, xCRenderQueryParams::ePending);
    EXPECT_GT(oSeen.m_aoSlots[1].m_u32ExpectedCount, 1u);
    EXPECT_EQ(oSeen.m_aoSlots[0].m_u32ExpectedCount, 0u);
    EXPECT_EQ(oHidden.m_aoSlots[1].m_u32ExpectedCount, 0u);
    EXPECT_EQ(oFlat.m_aoSlots[1].m_u32ExpectedCount, 0u);

    // With the setting off every frame uses slot 0.
    xCRenderSettings::Grab().m_bLastFrameLensFlareQuery = false;
    m_oPipeline._Render(m_oView);
    m_oModule.ClearCalls();
    pLayer->Render(m_oPipeline, m_oView);
    ASSERT_NE(m_oModule.Find("BeginQuery"), nullptr);
    EXPECT_EQ(m_oModule.Find("BeginQuery")->m_apObjects[0], &oSeen.m_aoSlots[0].m_oQuery);
    EXPECT_EQ(oSeen.m_aoSlots[0].m_u32ExpectedCount, oSeen.m_aoSlots[1].m_u32ExpectedCount);
}
