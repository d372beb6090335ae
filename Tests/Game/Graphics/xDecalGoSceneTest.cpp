// The decal registered in a running scene over a receiving box: the render
// pass it names forced through its override, the texture bound in that
// override, the level check of a missing texture, and its debug drawing
// beside the lens flare spawner's.
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Graphics/xDecalGo.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Lights/xLensFlareRuntimeHelper.h"
#include "Common/Game/Lights/xLensFlareSpawner.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Geometry/xManualMesh.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Tests/Game/Graphics/xGraphicsSceneTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <cmath>
#include <string>

namespace
{
constexpr float c_fPi = 3.14159265358979f;

class xCDecalGoSceneTest : public xCGraphicsSceneTest
{
protected:
    void SetUp() override
    {
        xCGraphicsSceneTest::SetUp();
        xTestAddSceneLayer(m_oPipeline, m_oCamera, xCVec3(0.0f, 10.0f, 0.0f), true);
        xCLensFlareRuntimeHelper::SetMainPipelineOverride(&m_oPipeline);
        // The floor: a quad of 10 by 10 at height 0, facing up.
        xSTriangleMesh oQuad;
        xSVertex* const p = oQuad.AddVertices(4);
        xCVec3 const aCorners[4] = {{-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, -5.0f}};
        for (unsigned i = 0; i < 4; ++i)
        {
            p[i].m_v3Position = aCorners[i];
            p[i].m_v3Normal = xCVec3(0.0f, 1.0f, 0.0f);
        }
        oQuad.GrabTriangles().AddCopy(xSTriangle(0, 1, 2));
        oQuad.GrabTriangles().AddCopy(xSTriangle(2, 3, 0));
        xCResourceRef const oFloorRef("Geo"_xs, "floor.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
        xCTResourcePtr<xCGeometry> pFloor = xCGeometry::Request(oFloorRef, xCRscRequest::Default);
        pFloor->Unload();
        pFloor->_AddMesh(xTestNewMesh(oQuad));
        m_vpGeometries.push_back(pFloor);
        xCStaticMeshGO& rFloor = Add(new xCStaticMeshGO());
        rFloor.Ui_GetGeoCpt().SetGeometryRef(oFloorRef);
        rFloor.m_bReceivesDecals = true;
        // One unit above it, projecting straight down.
        m_pDecal = &Add(new xCDecalGo());
        m_pDecal->SetInitialPos(xCVec3(0.0f, 1.0f, 0.0f));
        xCQuaternion qDown;
        qDown.SetFromEuler(xCVec3(c_fPi * 0.5f, 0.0f, 0.0f));
        m_pDecal->SetInitialRot(qDown);
        m_pDecal->m_fDepth = 2.0f;
    }
    void TearDown() override
    {
        StopAndRemoveLevels();
        xCLensFlareRuntimeHelper::SetMainPipelineOverride(nullptr);
        // The missing texture's stand-in names an entry of this test's
        // archive: it goes once the decal's material let it go.
        xTestFlushGeometryLibraries();
        g_oLibraryManager.FlushPendingResources(true);
        g_oTextureLibrary.FlushFileResources();
        xCGraphicsSceneTest::TearDown();
    }
    xCMaterialOverride const* DrawnOverride() const
    {
        xCManualMesh const* const pDrawn = m_pDecal->GetDrawn();
        if (!pDrawn || !pDrawn->Get3dObject())
            return nullptr;
        return static_cast<xCGraphic3dObject const*>(pDrawn->Get3dObject())->GetOverrides().Get(0);
    }

    xCRenderPipeline m_oPipeline;
    xCCamera m_oCamera;
    xCDecalGo* m_pDecal = nullptr;
};
} // namespace

// A pass of the main pipeline is forced through the decal's override; a
// name no pass has, or none, forces nothing and sets no override.
TEST_F(xCDecalGoSceneTest, TheNamedRenderPassIsForcedThroughTheOverride)
{
    struct xSCase
    {
        char const* m_szPass;
        bool m_bForced;
    } const aCases[] = {{"Transparent", true}, {"No such pass", false}, {"", false}};
    for (xSCase const& rCase : aCases)
    {
        m_pDecal->m_sRenderPass = xCTStr<char>(rCase.m_szPass);
        Start();
        ASSERT_NE(m_pDecal->GetDrawnMesh(), nullptr) << rCase.m_szPass;
        EXPECT_EQ(m_pDecal->GetDrawnMesh()->GetNbTriangles(), 2u) << rCase.m_szPass << ": one quad on the floor";
        xCMaterialOverride const* const pOverride = DrawnOverride();
        if (rCase.m_bForced)
        {
            ASSERT_NE(pOverride, nullptr) << rCase.m_szPass;
            ASSERT_NE(pOverride->m_pForcedPass, nullptr) << rCase.m_szPass;
            EXPECT_EQ(pOverride->m_pForcedPass, m_oPipeline.FindRenderPassByName("Transparent"_xs));
        }
        else
            EXPECT_EQ(pOverride, nullptr) << rCase.m_szPass;
        m_pScene->GameStop();
        m_pScene->RemoveLevel(*m_pLevel);
    }
}

// With a texture the override carries it as the diffuse map of the blend
// material the decal made; the level check warns of a texture that is not
// there, and says nothing of an empty reference or after the start.
TEST_F(xCDecalGoSceneTest, ATextureIsBoundInTheOverrideAndAMissingOneIsReported)
{
    m_pDecal->m_rrTexture = xCResourceRef("Geo"_xs, "stain.png"_xs, xTGetMetaClassOf<xCTexture>());
    struct xSCase
    {
        bool m_bTexture;
        xSGameCheck::EType m_eCheck;
        unsigned m_uWarnings;
    } const aCases[] = {
        {true, xSGameCheck::ePreStart, 1},
        {true, xSGameCheck::ePostStart, 0},
        {false, xSGameCheck::ePreStart, 0},
    };
    for (xSCase const& rCase : aCases)
    {
        xCTResourceRef<xCTexture> const rrSaved = m_pDecal->m_rrTexture;
        if (!rCase.m_bTexture)
            m_pDecal->m_rrTexture = xCTResourceRef<xCTexture>();
        xCGameReport oReport;
        m_pDecal->GameCheck(rCase.m_eCheck, oReport);
        EXPECT_EQ(oReport.GetEntriesCount(xSGameReportLevel::eWarning), rCase.m_uWarnings)
            << rCase.m_bTexture << " " << int(rCase.m_eCheck);
        if (rCase.m_uWarnings != 0)
        {
            ASSERT_EQ(oReport.GetEntries().GetCount(), 1u);
            EXPECT_STREQ(oReport.GetEntries()[0]->GetText().Sz(), "Texture stain.png not found");
            EXPECT_EQ(oReport.GetEntries()[0]->GetSource(), static_cast<xIGameAtom const*>(m_pDecal));
        }
        m_pDecal->m_rrTexture = rrSaved;
    }

    // Missing or not, the texture handle is bound: the device shows its
    // stand-in rather than nothing.
    Start();
    xCMaterialOverride const* const pOverride = DrawnOverride();
    ASSERT_NE(pOverride, nullptr);
    EXPECT_EQ(pOverride->m_pForcedPass, nullptr);
    EXPECT_FALSE(pOverride->m_oPxParams.IsEmpty());
    ASSERT_NE(m_pDecal->GetDrawn()->GetMesh().Get(), nullptr);
    xCMaterial const* const pMaterial = m_pDecal->GetDrawn()->GetMesh()->GetMaterial().Get();
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_EQ(pMaterial->GetAlphaMode(), xCMaterial::AlphaMode::Blend);
}

// Always the rectangle's diagonals and the two arrows along the projection;
// selected, the projection box too and, with a texture, the triangle count
// and the mesh itself.
TEST_F(xCDecalGoSceneTest, DebugDrawingShowsTheBoxAndTheTriangleCountWhenSelected)
{
    m_pDecal->m_rrTexture = xCResourceRef("Geo"_xs, "stain.png"_xs, xTGetMetaClassOf<xCTexture>());
    Start();
    struct xSCase
    {
        bool m_bSelected;
        unsigned m_uBoxes, m_uTexts, m_uMeshes;
    } const aCases[] = {{false, 0, 0, 0}, {true, 1, 1, 1}};
    for (xSCase const& rCase : aCases)
    {
        xRenderTest::xCRecordingImRenderer oRenderer;
        xCDebugDrawInfo oInfo;
        oInfo.m_bSelected = rCase.m_bSelected;
        m_pDecal->DebugDraw(oRenderer, oInfo);
        unsigned uLines = 0, uArrows = 0, uBoxes = 0, uTexts = 0, uMeshes = 0;
        std::string sText;
        for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        {
            uLines += rCall.m_sName == "DrawLineOpt";
            uArrows += rCall.m_sName == "DrawArrow";
            uBoxes += rCall.m_sName == "DrawOBox";
            uMeshes += rCall.m_sName == "DrawTriangleMesh";
            if (rCall.m_sName.find("Text") != std::string::npos)
            {
                ++uTexts;
                sText = rCall.m_sText;
            }
        }
        EXPECT_EQ(uLines, 2u) << rCase.m_bSelected;
        EXPECT_EQ(uArrows, 2u) << rCase.m_bSelected;
        EXPECT_EQ(uBoxes, rCase.m_uBoxes) << rCase.m_bSelected;
        EXPECT_EQ(uMeshes, rCase.m_uMeshes) << rCase.m_bSelected;
        EXPECT_LE(uTexts, rCase.m_uTexts) << rCase.m_bSelected;
        if (uTexts != 0)
        {
            EXPECT_EQ(sText, "2 tris");
        }
    }
}

// The spawner draws its occlusion sphere, its direction and its icon while
// edited, and nothing in the running game.
TEST_F(xCDecalGoSceneTest, TheSpawnerDrawsItsSphereArrowAndIconOnlyWhileEdited)
{
    xCLensFlareSpawner oSpawner;
    for (bool const bRunning : {false, true})
    {
        xRenderTest::xCRecordingImRenderer oRenderer;
        xCDebugDrawInfo oInfo;
        oInfo.m_bRunTimeState = bRunning;
        oSpawner.DebugDraw(oRenderer, oInfo);
        std::string sNames;
        for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
            sNames += rCall.m_sName + " ";
        EXPECT_EQ(sNames, bRunning ? "" : "DrawSphere DrawArrow DrawIconFile ") << bRunning;
    }
}
