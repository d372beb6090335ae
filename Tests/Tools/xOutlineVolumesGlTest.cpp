// The outline pass on Mesa with the generated data: its material finds the
// vertex-colour shader's "u_diffuse", and the light volumes it places, drawn
// from its own graph over black into a 32 x 32 view, make the mask: one omni
// light leaves it white at the centre and black in the corners, a spot's cone
// is white along its direction only.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Text/xFont.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Render/xKmOutlineBlit.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"
#include "Tests/Tools/xGeneratedDemoData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
constexpr int c_iView = 32;

class xOutlineVolumesGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCGlTestContext::Get())
            GTEST_SKIP() << "no EGL context on this machine";
        xStartReflectionForTests();
        ASSERT_TRUE(xMountGeneratedDemoData()) << "the generator failed or its archives do not scan";
        g_pCurrentGlStates = &m_oStates;
        m_pModule = std::make_unique<xCGlslRenderModule>();
        m_pModule->InitializeModule();
        m_pModule->SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        m_pModule->LoadModuleResources();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_bStarted = true;
    }
    void TearDown() override
    {
        if (!m_bStarted)
            return;
        m_pBlit.reset();
        m_pScene.reset();
        // Loaded volumes stay in their library, naming archives that go.
        // Everything installed goes back while the module can take it.
        m_pModule->FreeModuleResources();
        g_oLibraryManager.FlushPendingResources(true);
        g_oGeometryLibrary.Clear();
        // The modules' built-in font holds a texture.
        g_oFontLibrary.Clear();
        xTestFlushGeometryLibraries();
        xTestClearRenderLibraries();
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        g_pCurrentGlStates = _GetFallbackGlStates();
    }

    // The blit's graph drawn over black from (0, 0, 5) towards the origin; the
    // view's pixels, y from the bottom, and the pixel where a point projects.
    void Draw(xCGameObject& light)
    {
        m_pBlit = std::make_unique<xCKmOutlineBlit>();
        m_pBlit->Initialize();
        ASSERT_TRUE(m_pBlit->IsInitialized()) << "the volumes' shader has no \"u_diffuse\"";
        xCGameObject* const apLights[] = {&light};
        ASSERT_EQ(m_pBlit->Process(*m_pScene, xCTBuffer<xCGameObject* const>(apLights, 1)), 1u);
        auto pPipeline = std::make_unique<xCRenderPipeline>();
        xCGfxView oView;
        oView.SetSize(xCUInt2(c_iView, c_iView));
        xCViewRenderLayer& rLayer = xTestAddSceneLayer(*pPipeline, m_oCamera, xCVec3(0.0f, 0.0f, 5.0f), true);
        rLayer.SetClearColor(xColors::Black);
        rLayer.SetUseOwnClearColor(true);
        pPipeline->SetDefaultSceneGraph(m_pBlit->GetSceneGraph());
        pPipeline->_ComputeLayersOrdering();
        m_pBlit->GetSceneGraph()->ForceUpdateAllNodes();
        pPipeline->Render(oView);
        xGl::Finish();
        m_oCamera.ComputeViewProjectionMatrix(oView.GetSize(), m_oViewProjection);
    }
    static int Grey(int x, int y)
    {
        std::uint32_t const u = xCGlTestContext::ReadPixel(x, y);
        return std::min({int(u >> 24), int((u >> 16) & 0xFF), int((u >> 8) & 0xFF)});
    }
    static int Brightest(int x, int y)
    {
        std::uint32_t const u = xCGlTestContext::ReadPixel(x, y);
        return std::max({int(u >> 24), int((u >> 16) & 0xFF), int((u >> 8) & 0xFF)});
    }
    int GreyAt(xCVec3 const& point) const
    {
        xCVec3 const v3Ndc = m_oViewProjection.TransformPointH(point);
        return Grey(int((v3Ndc.m_fX * 0.5f + 0.5f) * float(c_iView)), int((v3Ndc.m_fY * 0.5f + 0.5f) * float(c_iView)));
    }

    xCGlStates m_oStates;
    std::unique_ptr<xCGlslRenderModule> m_pModule;
    std::unique_ptr<xCKmGameScene> m_pScene;
    std::unique_ptr<xCKmOutlineBlit> m_pBlit;
    xCCamera m_oCamera;
    xCMatrix4 m_oViewProjection;
    bool m_bStarted = false;
};
} // namespace

TEST_F(xOutlineVolumesGlTest, AnOmniLightsVolumeIsWhiteAtTheCentreAndBlackInTheCorners)
{
    xCOmniLightGo oOmni;
    oOmni.SetPos(xCVec3::Null);
    oOmni.Sc_SetRadius(1.0f);
    Draw(oOmni);
    if (HasFatalFailure())
        return;
    EXPECT_GE(Grey(c_iView / 2, c_iView / 2), 250);
    for (int const iX : {0, c_iView - 1})
        for (int const iY : {0, c_iView - 1})
            EXPECT_LE(Brightest(iX, iY), 5) << iX << ", " << iY;
    // The sphere's rim: inside at 0.9, outside at 1.1 of the radius.
    EXPECT_GE(GreyAt(xCVec3(0.9f, 0.0f, 0.0f)), 250);
    EXPECT_LE(GreyAt(xCVec3(1.1f, 0.0f, 0.0f)), 5);
    EXPECT_GE(GreyAt(xCVec3(0.0f, -0.9f, 0.0f)), 250);
    EXPECT_LE(GreyAt(xCVec3(0.0f, -1.1f, 0.0f)), 5);
}

TEST_F(xOutlineVolumesGlTest, ASpotsConeRunsAlongItsDirectionOnly)
{
    // Pointing along +X, 2 m long, 0.4 rad wide: the cone's base has a radius of 2 tan 0.4.
    xCSpotLightGo oSpot;
    oSpot.SetPos(xCVec3::Null);
    oSpot.SetRot(xCQuaternion::FromAtAndUp(xCVec3::UnitX, xCVec3::UnitY));
    oSpot.Sc_SetDistance(2.0f);
    oSpot.SetAngleMax(0.4f);
    Draw(oSpot);
    if (HasFatalFailure())
        return;
    EXPECT_GE(GreyAt(xCVec3(1.5f, 0.0f, 0.0f)), 250);
    EXPECT_GE(GreyAt(xCVec3(1.9f, 0.5f, 0.0f)), 250);
    EXPECT_LE(GreyAt(xCVec3(-0.5f, 0.0f, 0.0f)), 5);
    // Beyond the base, as far out as the base's near rim projects.
    EXPECT_LE(GreyAt(xCVec3(2.7f, 0.0f, 0.0f)), 5);
    EXPECT_LE(GreyAt(xCVec3(0.5f, 0.6f, 0.0f)), 5);
}
